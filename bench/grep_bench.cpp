// TGrep against std::regex (ECMAScript) on the same 20 MB of generated
// prose-like lines: each pattern is searched line by line, as a grep does,
// and the lines that hold a match are counted. Prints the cost ratio
// TGrep / std::regex per pattern (goal <= 0.2).
#include <benchmark/benchmark.h>

#include <iostream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "bench/bench_reporter.h"
#include "qiv/platform/text.h"
#include "qiv/stringl/grep.h"

namespace {

// Each line is held twice at the same index: as UTF-8 bytes for std::regex, and converted to
// qiv::String for TGrep.
struct Corpus {
  std::vector<std::string> bytes;
  std::vector<qiv::String> text;
};

// Lines of 40 to 120 characters drawn from a skewed vocabulary, sentence
// case, with now and then a number or a punctuation mark.
const Corpus& Lines() {
  static const Corpus corpus = [] {
    const std::vector<std::string> words = {
        "the",     "of",      "and",   "to",       "in",     "a",       "is",    "that",
        "river",   "water",   "stone", "valley",   "colour", "color",   "quick", "quack",
        "singing", "morning", "light", "over",     "under",  "through", "when",  "where",
        "people",  "village", "road",  "mountain", "north",  "south",   "wind",  "rain",
        "bridge",  "evening", "quiet", "long",     "small",  "old",     "house", "field"};
    std::mt19937 rng(42);
    // Zipf-like: word i is drawn about 1 / (i + 1) as often as word 0.
    std::vector<double> weights;
    for (size_t i = 0; i < words.size(); ++i) weights.push_back(1.0 / static_cast<double>(i + 1));
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    Corpus c;
    size_t total = 0;
    while (total < 20u << 20) {
      std::string line;
      // The target length is 40 to 119 characters; words are added until it is reached, so a line
      // can run one word, a comma and the final period past it.
      const size_t target = 40 + rng() % 80;
      while (line.size() < target) {
        std::string w = words[pick(rng)];
        // Capitalizes the first word by the ASCII case offset; every vocabulary word begins with a
        // lowercase letter, which gives the sentence case that the "^The" pattern looks for.
        if (line.empty()) w[0] = static_cast<char>(w[0] - 32);
        if (!line.empty()) line += ' ';
        // About one token in 23 is a number below 2000 instead of the drawn word, which gives the
        // SetRun pattern something to find.
        line += (rng() % 23 == 0) ? std::to_string(rng() % 2000) : w;
        if (rng() % 11 == 0) line += ',';
      }
      line += '.';
      // Counts the line plus one byte for a newline, and stops once the total reaches 20 MiB, the
      // figure both benchmarks report as bytes processed.
      total += line.size() + 1;
      c.text.push_back(qiv::Utf8ToString(line));
      c.bytes.push_back(std::move(line));
    }
    return c;
  }();
  return corpus;
}

// One search written in both syntaxes; the two must find the same lines, which the "lines"
// counters let one check.
struct Pattern {
  const char* name;
  const char16_t* qiv;  // this library's syntax
  const char* ecma;     // the same search for std::regex
  bool ignoreCase;
};

// SetRun is written as [0-9][0-9]* for TGrep and as [0-9]+ for std::regex; the other patterns are
// spelled the same for both.
const Pattern kPatterns[] = {
    {"Literal", u"bridge", "bridge", false},
    {"IgnoreCase", u"MOUNTAIN", "MOUNTAIN", true},
    {"Optional", u"colou?r", "colou?r", false},
    {"SetRun", u"[0-9][0-9]*", "[0-9]+", false},
    {"Anchored", u"^The [a-z]*s ", "^The [a-z]*s ", false},
    {"DotStarEnd", u"s.*ing\\.$", "s.*ing\\.$", false},
    {"Inner", u"qu[a-z]*k", "qu[a-z]*k", false},
};

void BM_TGrep(benchmark::State& state, const Pattern& p) {
  const Corpus& c = Lines();
  // Set up once outside the timed loop, so that only the matching is measured.
  qiv::TGrep grep(nullptr);
  grep.SetIgnoreCase(p.ignoreCase);
  grep.SetRegExp(p.qiv);
  int64_t hits = 0;
  for (auto _ : state) {
    // Reset on each pass so that the counter reported after the loop holds the matching lines of a
    // single pass.
    hits = 0;
    int32_t pos = 0;
    for (const qiv::String& line : c.text) hits += grep.MatchString(line, pos);
    benchmark::DoNotOptimize(hits);
  }
  // Matching lines in one pass; equal values for the TGrep and std::regex runs of a pattern show
  // that both searches found the same lines.
  state.counters["lines"] = static_cast<double>(hits);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(20u << 20));
}

void BM_StdRegex(benchmark::State& state, const Pattern& p) {
  const Corpus& c = Lines();
  auto flags = std::regex::ECMAScript | std::regex::optimize;
  if (p.ignoreCase) flags |= std::regex::icase;
  // Compiled once, with optimize, outside the timed loop.
  const std::regex re(p.ecma, flags);
  int64_t hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const std::string& line : c.bytes) hits += std::regex_search(line, re);
    benchmark::DoNotOptimize(hits);
  }
  state.counters["lines"] = static_cast<double>(hits);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(20u << 20));
}

}  // namespace

int main(int argc, char** argv) {
  // Builds the corpus before any benchmark starts, so its cost falls into no timing.
  Lines();
  for (const Pattern& p : kPatterns) {
    // Iteration counts are fixed (two for TGrep, one for std::regex) rather than chosen by the
    // library; the times are per iteration, so the ratio stays comparable.
    benchmark::RegisterBenchmark((std::string("BM_TGrep/") + p.name).c_str(), BM_TGrep, p)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::RegisterBenchmark((std::string("BM_StdRegex/") + p.name).c_str(), BM_StdRegex, p)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  benchmark::Initialize(&argc, argv);
  qiv::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const Pattern& p : kPatterns) {
    const double ratio =
        reporter.Ratio(std::string("BM_TGrep/") + p.name, std::string("BM_StdRegex/") + p.name);
    // Ratio gives -1 when either run is missing, for example when it was filtered out on the
    // command line, and that pattern is then skipped.
    if (ratio > 0)
      std::cout << "TGrep / std::regex, " << p.name << ": " << ratio << " (goal <= 0.2)\n";
  }
  return 0;
}
