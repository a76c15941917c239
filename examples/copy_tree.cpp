// Copies a directory tree with a progress report, then moves an outdated
// file to the desktop trash, where file managers can restore it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "qiv/qiv.h"

int main() {
  qiv::Initialize();
  namespace fs = std::filesystem;

  // A small tree to copy: two files and a subdirectory with a larger one.
  fs::create_directories("data/raw");
  std::ofstream("data/notes.txt") << "run 12: calibration done\n";
  std::ofstream("data/old-results.csv") << "a,b\n1,2\n";
  std::ofstream("data/raw/run12.bin") << std::string(20000, 'x');

  // The feedback is called during each file copy (bytes so far and the
  // file's size) and once more after each file. The library starts no
  // threads: it runs on this thread, between the blocks of the copy.
  int reports = 0;
  int files = 0;
  qiv::CopyFileTree(u"data", u"backup", false,
                    [&](int32_t copied, int32_t size, const qiv::String& name, int32_t done) {
                      ++reports;
                      if (copied == size && done > files) {
                        files = done;
                        std::printf("copied %s (%d bytes)\n", qiv::StringToUtf8(name).c_str(),
                                    size);
                      }
                    });
  std::printf("%d files, %s\n", files, reports > files ? "with progress reports" : "no reports");

  // The one-file copy reports the same way and returns a status code.
  const int32_t status = qiv::FileCopyFeedBk(u"data/notes.txt", u"notes-copy.txt", true, nullptr);
  std::printf("single copy: status %d\n", status);

  // The trash is the freedesktop.org one ($XDG_DATA_HOME/Trash): the file
  // and a .trashinfo record with its old place.
  const bool trashed = qiv::MoveFileToTrash(u"data/old-results.csv");
  std::printf("trashed old-results.csv: %s, still there: %s\n", trashed ? "yes" : "no",
              fs::exists("data/old-results.csv") ? "yes" : "no");

  qiv::Finalize();
  return 0;
}
