// `qiv grep` against GNU grep on the same generated file: 600,000 lines of
// prose-like text (about 35 MB, read from the page cache). Both run as whole
// processes writing to a file, one after the other, A B A B ..., and the
// median of each one's processor time (user + system, as the kernel counts
// it for the finished child: steadier than wall time on a shared machine)
// is taken; the ratio qiv / grep is printed per case (goal <= 1.0), with the
// ratio of the median wall times beside it and both answers, which must agree.
//
//   grep_tool_bench [QIV_BINARY [RUNS [FILE]]]
//
// With FILE the text is kept there (and taken from there when it exists).
// GNU grep runs in the C.UTF-8 locale; without a grep on the PATH only the
// tool's times are printed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Lines of 30 to 80 characters drawn from a skewed vocabulary, sentence case,
// with now and then a number or a comma. A few words are rare on purpose:
// "needle" in about one line of 2,000, "dog" at the end of one line in 300.
void WriteCorpus(const fs::path& file) {
  const std::vector<std::string> words = {
      "the",     "of",       "and",    "to",      "in",       "a",       "is",      "that",
      "was",     "he",       "for",    "it",      "with",     "as",      "his",     "on",
      "be",      "at",       "by",     "had",     "not",      "are",     "but",     "from",
      "or",      "have",     "an",     "they",    "which",    "one",     "you",     "were",
      "her",     "all",      "she",    "there",   "would",    "their",   "we",      "him",
      "been",    "has",      "when",   "who",     "will",     "more",    "no",      "if",
      "out",     "so",       "said",   "what",    "up",       "its",     "about",   "into",
      "than",    "them",     "can",    "only",    "other",    "new",     "some",    "could",
      "time",    "these",    "two",    "may",     "then",     "do",      "first",   "any",
      "my",      "now",      "such",   "like",    "our",      "over",    "man",     "me",
      "even",    "most",     "made",   "after",   "also",     "did",     "many",    "before",
      "must",    "through",  "back",   "years",   "where",    "much",    "your",    "way",
      "well",    "down",     "should", "because", "each",     "just",    "those",   "people",
      "river",   "water",    "stone",  "valley",  "colour",   "light",   "morning", "village",
      "road",    "mountain", "north",  "south",   "wind",     "rain",    "bridge",  "evening",
      "quiet",   "long",     "small",  "old",     "house",    "field",   "quick",   "brown",
      "fox",     "jumps",    "lazy",   "next",    "box",      "six",     "tax",     "extra",
      "example", "exact",    "label",  "level",   "table",    "several", "vast",    "quickly",
      "quack",   "quark",    "liquid", "equal",   "question", "squeak",  "knock",   "kick"};
  std::mt19937 rng(2026);
  std::vector<double> weights;
  for (size_t i = 0; i < words.size(); ++i) weights.push_back(1.0 / static_cast<double>(i + 3));
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  std::ofstream out(file, std::ios::binary);
  std::string line;
  for (int n = 0; n < 600000; ++n) {
    line.clear();
    const size_t target = 30 + rng() % 50;
    while (line.size() < target) {
      std::string w = words[pick(rng)];
      if (rng() % 2000 == 0) w = "needle";
      // A third of the lines begin a sentence.
      if (line.empty() && n % 3 == 0) w[0] = static_cast<char>(w[0] - 32);
      if (!line.empty()) line += ' ';
      line += (rng() % 29 == 0) ? std::to_string(rng() % 2000) : w;
      if (rng() % 13 == 0) line += ',';
    }
    line += rng() % 300 == 0 ? " dog" : ".";
    out << line << '\n';
  }
}

struct Times {
  double cpu = -1, wall = -1;  // seconds; negative when the command could not run
};

// Runs argv with standard output into outFile.
Times TimeRun(const std::vector<std::string>& argv, const fs::path& outFile) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return {};
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return {};
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
  };
  return {seconds(usage.ru_utime) + seconds(usage.ru_stime),
          std::chrono::duration<double>(end - start).count()};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string FirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef QIV_TOOL_PATH
  std::string qiv = QIV_TOOL_PATH;
#else
  std::string qiv = "qiv";
#endif
  if (argc > 1 && argv[1][0] != 0) qiv = argv[1];
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  const fs::path dir = fs::temp_directory_path() / ("qiv-grep-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path corpus = argc > 3 ? fs::path(argv[3]) : dir / "prose.txt";
  if (!fs::exists(corpus)) WriteCorpus(corpus);
  setenv("LC_ALL", "C.UTF-8", 1);
  const bool haveGrep = TimeRun({"grep", "-q", "x", corpus.string()}, dir / "probe").cpu >= 0;

  struct Case {
    const char* name;
    std::vector<std::string> options;  // what follows "grep"
  };
  const std::vector<Case> cases = {
      {"l.bel v", {"-c", "l.bel v"}},         {"needle", {"-c", "needle"}},
      {"qu[a-z]*k f", {"-c", "qu[a-z]*k f"}}, {"^the", {"-c", "^the"}},
      {"[aeiou]x", {"-c", "[aeiou]x"}},       {"dog$", {"-c", "dog$"}},
      {"-i NEEDLE", {"-c", "-i", "NEEDLE"}},  {"-v needle (lines)", {"-v", "needle"}},
      {"no match", {"-c", "zebra"}},          {"^the (lines)", {"^the"}},
  };
  std::printf("%-20s %9s %9s %7s %7s  %s\n", "case", "qiv cpu", "grep cpu", "ratio", "wall",
              "answer");
  int worse = 0;
  for (const Case& c : cases) {
    std::vector<std::string> a = {qiv, "grep"}, b = {"grep"};
    a.insert(a.end(), c.options.begin(), c.options.end());
    b.insert(b.end(), c.options.begin(), c.options.end());
    a.push_back(corpus.string());
    b.push_back(corpus.string());
    std::vector<double> ca, cb, wa, wb;
    TimeRun(a, dir / "a.out");  // warm-up
    if (haveGrep) TimeRun(b, dir / "b.out");
    for (int r = 0; r < runs; ++r) {
      const Times x = TimeRun(a, dir / "a.out");
      ca.push_back(x.cpu), wa.push_back(x.wall);
      if (!haveGrep) continue;
      const Times y = TimeRun(b, dir / "b.out");
      cb.push_back(y.cpu), wb.push_back(y.wall);
    }
    const std::string answer = FirstLine(dir / "a.out").substr(0, 30);
    if (!haveGrep) {
      std::printf("%-20s %9.4f %9s %7s %7s  %s\n", c.name, Median(ca), "-", "-", "-",
                  answer.c_str());
      continue;
    }
    const bool same = fs::file_size(dir / "a.out") == fs::file_size(dir / "b.out") &&
                      FirstLine(dir / "a.out") == FirstLine(dir / "b.out");
    const double ratio = Median(ca) / Median(cb);
    std::printf("%-20s %9.4f %9.4f %7.2f %7.2f  %s%s\n", c.name, Median(ca), Median(cb), ratio,
                Median(wa) / Median(wb), answer.c_str(), same ? "" : "  (ANSWERS DIFFER)");
    worse += ratio > 1.0 || !same;
  }
  fs::remove_all(dir);
  std::printf("%d case(s) above 1.0 or with different answers (goal: 0)\n", worse);
  return 0;
}
