// Runs a fuzz target without a fuzzing engine: every file named on the command
// line (directories are walked) is fed to the target, then a fixed series of
// generated inputs (random bytes, and random splices of the given files). The
// series is the same on every run, so a failure reproduces. QIV_FUZZ_RUNS sets
// its length (default 20000).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::string> LoadInputs(int argc, char** argv) {
  std::vector<std::string> inputs;
  auto load = [&](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path p(argv[i]);
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) {
      for (const auto& e : std::filesystem::recursive_directory_iterator(p, ec))
        if (e.is_regular_file()) load(e.path());
    } else if (std::filesystem::is_regular_file(p, ec)) {
      load(p);
    }
  }
  return inputs;
}

void Run(const std::string& s) {
  // Copy into an exact-size heap block so that AddressSanitizer sees any read
  // past the end.
  std::vector<uint8_t> buf(s.begin(), s.end());
  auto* data = static_cast<uint8_t*>(std::malloc(buf.size() ? buf.size() : 1));
  std::copy(buf.begin(), buf.end(), data);
  LLVMFuzzerTestOneInput(data, buf.size());
  std::free(data);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> seeds = LoadInputs(argc, argv);
  for (const std::string& s : seeds) Run(s);
  long runs = 20000;
  if (const char* env = std::getenv("QIV_FUZZ_RUNS")) runs = std::atol(env);
  std::mt19937 rng(12345);
  for (long i = 0; i < runs; ++i) {
    std::string input;
    if (!seeds.empty() && i % 2 == 0) {
      // Mutate a seed: flip, insert, delete and splice a few bytes.
      input = seeds[rng() % seeds.size()];
      const int edits = 1 + static_cast<int>(rng() % 8);
      for (int e = 0; e < edits; ++e) {
        const size_t pos = input.empty() ? 0 : rng() % (input.size() + 1);
        switch (rng() % 4) {
          case 0:
            if (pos < input.size()) input[pos] = static_cast<char>(rng());
            break;
          case 1:
            input.insert(input.begin() + static_cast<long>(pos), static_cast<char>(rng()));
            break;
          case 2:
            if (pos < input.size()) input.erase(pos, 1 + rng() % 16);
            break;
          default: {
            const std::string& other = seeds[rng() % seeds.size()];
            if (!other.empty()) {
              const size_t from = rng() % other.size();
              input.insert(pos, other.substr(from, 1 + rng() % 64));
            }
          }
        }
      }
    } else {
      const size_t len = rng() % 512;
      const bool printable = rng() % 2;
      for (size_t k = 0; k < len; ++k)
        input.push_back(static_cast<char>(printable ? 32 + rng() % 95 : rng() % 256));
    }
    Run(input);
  }
  std::cout << "ran " << seeds.size() << " seed inputs and " << runs << " generated inputs\n";
  return 0;
}
