// Times renumber, with typed answers, with --auto and taking a typed run
// back with --undo, against the floor, one shell per file and perl's
// rename, on one subtask set of N files (--layout mixed: a flat set and ten
// subtasks), each run in a fresh folder and in a pair with a run of the
// floor, the two taking turns going first; the ratio to the floor is the
// median of the pairs' ratios, and the peak memory the largest of the
// contender's runs. Prints a Markdown table. Given --fallback-view, a view of the work folder through a
// FUSE file system that has no no-replace rename (bindfs), it also times
// renumber's fallback beside perl's rename there, in a second table. First
// it times the start-up: runs of 10 files, renumber (and, given
// --renumber-shared, a build that loads the C++ runtime as a shared library)
// in --startup-runs pairs with the floor.
//
// usage: bench --renumber PATH --floor PATH --shell PATH [--sizes N,N,...]
//              [--runs R] [--shell-max N] [--work DIR] [--fallback-view DIR]
//              [--perl-rename PATH] [--startup-runs R] [--renumber-shared PATH]
//              [--layout mixed]
// Without --perl-rename, perl's rename is left out; --startup-runs 0 leaves
// the start-up out.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Contender {
  std::string name;
  std::vector<std::string> argv;  // {N} in an argument stands for the count
  std::string input;              // {N} likewise
  bool names_on_input;            // the source names instead, each ended by a NUL
  bool output_to_file;
  long max_n;  // larger sets are skipped: too slow to be worth the wait
  bool through_view;  // runs in a folder made through --fallback-view
  bool undoes = false;  // takes back a typed run made first, untimed
};

// --layout mixed: half the files a flat set, half ten subtasks, as a task
// with both has them; else one subtask set.
bool g_mixed = false;

struct Sample {
  double seconds;
  long peak_kib;
};

std::string with_n(std::string text, long n) {
  const std::string mark = "{N}";
  for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
    text.replace(at, mark.size(), std::to_string(n));
  return text;
}

std::string source_name(long i, long n = 0) {
  char name[64];
  if (g_mixed && i <= n / 2)
    std::snprintf(name, sizeof name, "%02ld.txt", i);
  else if (g_mixed)
    std::snprintf(name, sizeof name, "subtask%ld_%02ld.txt", (i - n / 2 - 1) / (n / 20) + 1,
                  (i - n / 2 - 1) % (n / 20) + 1);
  else
    std::snprintf(name, sizeof name, "subtask1_%02ld.txt", i);
  return name;
}

// The typed answers for N files of the layout.
std::string typed_answers(long n) {
  if (!g_mixed) return "1 0 1 " + std::to_string(n) + "\n";
  std::string answers = "0 0 " + std::to_string(n / 2) + " 0 10";
  for (int s = 0; s < 10; ++s) answers += " " + std::to_string(n / 20);
  return answers + "\n";
}

void make_folder(const fs::path& folder, long n) {
  fs::create_directories(folder);
  for (long i = 1; i <= n; ++i) {
    const int fd = open((folder / source_name(i, n)).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0 || close(fd) != 0) {
      std::perror("bench: cannot make a data file");
      std::exit(1);
    }
  }
}

void remove_folder(const fs::path& folder) { fs::remove_all(folder); }

bool renamed_all(const fs::path& folder, long n) {
  struct stat info;
  return stat((folder / ("." + std::to_string(n) + ".in")).c_str(), &info) == 0 &&
         stat((folder / source_name(1, n)).c_str(), &info) != 0;
}

bool back_all(const fs::path& folder, long n) {
  struct stat info;
  return stat((folder / ("." + std::to_string(n) + ".in")).c_str(), &info) != 0 &&
         stat((folder / source_name(n, n)).c_str(), &info) == 0;
}

Sample run(const Contender& c, long n, const fs::path& folder, const fs::path& work) {
  const fs::path input_file = work / "input";
  {
    // Written straight to the file: memory that the driver holds when it
    // forks counts towards the child's peak.
    std::ofstream input(input_file, std::ios::binary);
    input << (c.input == "typed" ? typed_answers(n) : with_n(c.input, n));
    if (c.names_on_input)
      for (long i = 1; i <= n; ++i) input << source_name(i, n) << '\0';
  }
  const fs::path output_file = c.output_to_file ? work / "output" : fs::path("/dev/null");
  std::vector<std::string> args;
  for (const std::string& a : c.argv) args.push_back(with_n(a, n));
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(input_file.c_str(), O_RDONLY);
    const int out = open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || chdir(folder.c_str()) != 0)
      _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      !(c.undoes ? back_all(folder, n) : renamed_all(folder, n))) {
    std::fprintf(stderr, "bench: %s did not rename all %ld files\n", c.name.c_str(), n);
    std::exit(1);
  }
  return Sample{elapsed.count(), usage.ru_maxrss};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The timed runs of one contender, each paired with a run of its floor:
// their seconds, and the ratio within each pair.
struct Paired {
  std::vector<double> seconds;
  std::vector<double> floor_seconds;
  std::vector<double> ratios;
  long peak_kib = 0;
  long floor_peak_kib = 0;
};

// Runs `c` and `floor` on N files, `rounds` times each, as pairs: within a
// pair they take turns going first, round by round, each in a fresh folder,
// so that the machine's drift between runs falls on both alike.
void pair_with_floor(const Contender& c, const Contender& floor, long n, int rounds,
                     const fs::path& folder, const fs::path& work, const Contender& typed,
                     Paired& paired) {
  for (int r = 0; r < rounds; ++r) {
    double pair[2] = {0, 0};  // the floor's, the contender's
    for (int turn = 0; turn < 2; ++turn) {
      const bool floor_turn = (turn == 0) == (r % 2 == 0);
      // The floor's no-replace rename has no fallback: through the view,
      // which offers none, the contenders are set against perl's rename.
      if (floor_turn && c.through_view) continue;
      const Contender& runner = floor_turn ? floor : c;
      remove_folder(folder);
      make_folder(folder, n);
      if (runner.undoes) run(typed, n, folder, work);  // the run it takes back, untimed
      const Sample s = run(runner, n, folder, work);
      pair[floor_turn ? 0 : 1] = s.seconds;
      long& peak = floor_turn ? paired.floor_peak_kib : paired.peak_kib;
      peak = std::max(peak, s.peak_kib);
      remove_folder(folder);
    }
    paired.floor_seconds.push_back(pair[0]);
    paired.seconds.push_back(pair[1]);
    paired.ratios.push_back(pair[1] / pair[0]);
  }
}

// Times a run of kStartupFiles files of each of `contenders` after the
// first, the floor, in `rounds` pairs with it, and prints a table of the
// medians, the ratio to the floor the median of the pairs' ratios.
void time_startup(const std::vector<Contender>& contenders, int rounds, const fs::path& work) {
  constexpr long kStartupFiles = 10;
  const fs::path folder = work / "data";
  std::printf("| files | start-up, median of %d pairs | whole run | ratio to floor |\n", rounds);
  std::printf("|---:|---|---:|---:|\n");
  std::vector<Paired> paired(contenders.size());
  std::vector<double> floor_seconds;
  for (std::size_t k = 1; k < contenders.size(); ++k) {
    pair_with_floor(contenders[k], contenders[0], kStartupFiles, rounds, folder, work,
                    contenders[1], paired[k]);
    floor_seconds.insert(floor_seconds.end(), paired[k].floor_seconds.begin(),
                         paired[k].floor_seconds.end());
  }
  std::printf("| %ld | %s | %.2f ms | %.3fx |\n", kStartupFiles, contenders[0].name.c_str(),
              median(floor_seconds) * 1e3, 1.0);
  for (std::size_t k = 1; k < contenders.size(); ++k)
    std::printf("| %ld | %s | %.2f ms | %.3fx |\n", kStartupFiles, contenders[k].name.c_str(),
                median(paired[k].seconds) * 1e3, median(paired[k].ratios));
  std::printf("\n");
  std::fflush(stdout);
}

std::vector<long> parse_sizes(const std::string& text) {
  std::vector<long> sizes;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, ',');) sizes.push_back(std::atol(part.c_str()));
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options{{"--sizes", "1000,10000,100000,1000000"},
                                             {"--runs", "5"},
                                             {"--shell-max", "10000"},
                                             {"--work", "build/bench-work"},
                                             {"--fallback-view", ""},
                                             {"--perl-rename", ""},
                                             {"--startup-runs", "101"},
                                             {"--renumber-shared", ""},
                                             {"--layout", "single"}};
  bool known = argc % 2 == 1;  // every option comes with its value
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    known = known && (options.count(name) > 0 || name == "--renumber" || name == "--floor" ||
                      name == "--shell");
    options[name] = argv[i + 1];
  }
  for (const char* required : {"--renumber", "--floor", "--shell"})
    if (!known || options.count(required) == 0) {
      std::fprintf(stderr, "usage: bench --renumber PATH --floor PATH --shell PATH "
                           "[--sizes N,N] [--runs R] [--shell-max N] [--work DIR] "
                           "[--fallback-view DIR] [--perl-rename PATH] [--startup-runs R] "
                           "[--renumber-shared PATH] [--layout single|mixed]\n");
      return 2;
    }
  g_mixed = options["--layout"] == "mixed";
  const int runs = std::atoi(options["--runs"].c_str());
  const long shell_max = std::atol(options["--shell-max"].c_str());
  const fs::path work = fs::absolute(options["--work"]);
  fs::create_directories(work);
  const std::string view_option = options["--fallback-view"];
  const fs::path view = view_option.empty() ? fs::path() : fs::absolute(view_option);

  const std::string renumber = fs::absolute(options["--renumber"]).string();
  const std::string floor = fs::absolute(options["--floor"]).string();
  const bool with_perl = !options["--perl-rename"].empty();
  const std::vector<std::string> perl = {options["--perl-rename"], "-0",
                                         "s/^subtask1_0*(\\d+)\\.txt$/.$1.in/"};
  std::vector<std::string> floor_argv = {floor, "{N}"};
  if (g_mixed) floor_argv.push_back("mixed");
  std::vector<Contender> contenders = {
      {"floor > /dev/null", floor_argv, "", false, false, -1, false},
      {"renumber > /dev/null", {renumber}, "typed", false, false, -1, false},
      // Lists the folder and finds the counts itself; only the mode is typed.
      {"renumber --auto > /dev/null", {renumber, "--auto"}, g_mixed ? "0 0\n" : "0\n", false,
       false, -1, false},
      {"renumber --undo > /dev/null", {renumber, "--undo"}, "", false, false, -1, false, true},
      {"floor > file", floor_argv, "", false, true, -1, false},
      {"renumber > file", {renumber}, "typed", false, true, -1, false},
      {"one shell per file", {fs::absolute(options["--shell"]).string(), "{N}"}, "", false, false,
       g_mixed ? 0 : shell_max, false},
  };
  if (with_perl && !g_mixed) contenders.push_back({"perl rename", perl, "", true, false, -1, false});
  if (!view.empty() && !g_mixed) {
    contenders.push_back(
        {"renumber > /dev/null", {renumber}, "typed", false, false, -1, true});
    if (with_perl) contenders.push_back({"perl rename", perl, "", true, false, -1, true});
  }
  // The start-up in one subtask set, whatever the layout: ten files make no
  // ten subtasks.
  std::vector<Contender> startup = {contenders[0], contenders[1]};
  startup[0].argv = {floor, "{N}"};
  if (!options["--renumber-shared"].empty())
    startup.push_back({"renumber, C++ runtime shared > /dev/null",
                       {fs::absolute(options["--renumber-shared"]).string()}, "typed", false,
                       false, -1, false});
  const int startup_runs = std::atoi(options["--startup-runs"].c_str());
  const bool mixed = g_mixed;
  g_mixed = false;
  if (startup_runs > 0) time_startup(startup, startup_runs, work);
  g_mixed = mixed;

  std::string fallback_table =
      "\n| files | on bindfs | whole run | time per file | ratio to perl rename |\n"
      "|---:|---|---:|---:|---:|\n";

  std::printf("| files | contender | time per file | ratio to floor | peak memory |\n");
  std::printf("|---:|---|---:|---:|---:|\n");
  for (const long n : parse_sizes(options["--sizes"])) {
    // Each contender in pairs with its floor (the same output), the floor's
    // row the median of all its runs.
    std::map<std::string, Paired> paired;
    std::map<std::string, std::vector<double>> floor_seconds;
    std::map<std::string, long> floor_peak;
    auto key = [](const Contender& c) { return (c.through_view ? "view: " : "") + c.name; };
    for (const Contender& c : contenders) {
      const Contender& its_floor = c.output_to_file ? contenders[4] : contenders[0];
      if (&c == &its_floor || (c.max_n >= 0 && n > c.max_n)) continue;
      // Made and removed through the view itself, so that what the kernel
      // caches of the FUSE file system stays true.
      const fs::path folder = (c.through_view ? view : work) / "data";
      Paired& p = paired[key(c)];
      pair_with_floor(c, its_floor, n, runs, folder, work, contenders[1], p);
      if (c.through_view) continue;
      std::vector<double>& floors = floor_seconds[its_floor.name];
      floors.insert(floors.end(), p.floor_seconds.begin(), p.floor_seconds.end());
      floor_peak[its_floor.name] = std::max(floor_peak[its_floor.name], p.floor_peak_kib);
    }
    for (const Contender& c : contenders) {
      const auto floor_runs = floor_seconds.find(c.name);
      if (!c.through_view && floor_runs != floor_seconds.end() &&
          (c.name == contenders[0].name || c.name == contenders[4].name)) {
        const double t = median(floor_runs->second);
        std::printf("| %ld | %s | %.2f us | %.3fx | %.1f MiB |\n", n, c.name.c_str(),
                    t / static_cast<double>(n) * 1e6, 1.0,
                    static_cast<double>(floor_peak[c.name]) / 1024);
        continue;
      }
      const auto found = paired.find(key(c));
      if (found == paired.end()) continue;
      const Paired& p = found->second;
      const double t = median(p.seconds);
      if (c.through_view) {
        char ratio[32] = "-";
        if (with_perl)
          std::snprintf(ratio, sizeof ratio, "%.3fx",
                        t / median(paired["view: perl rename"].seconds));
        char row[256];
        std::snprintf(row, sizeof row, "| %ld | %s | %.2f s | %.2f us | %s |\n", n,
                      c.name.c_str(), t, t / static_cast<double>(n) * 1e6, ratio);
        fallback_table += row;
        continue;
      }
      std::printf("| %ld | %s | %.2f us | %.3fx | %.1f MiB |\n", n, c.name.c_str(),
                  t / static_cast<double>(n) * 1e6, median(p.ratios),
                  static_cast<double>(p.peak_kib) / 1024);
    }
    std::fflush(stdout);
  }
  if (!view.empty()) std::printf("%s", fallback_table.c_str());
  return 0;
}
