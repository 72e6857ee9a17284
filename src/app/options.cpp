#include "app/options.h"

#include <getopt.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/option_table.h"
#include "text/escaped_text.h"

namespace {

// getopt_long's value for an option: its letter, else one past every byte.
int value_of(const OptionDescription& described) {
  return described.short_name != 0
             ? static_cast<unsigned char>(described.short_name)
             : 256 + static_cast<int>(&described - kOptionTable.begin());
}

// getopt_long's tables, read from the one table of options.
struct GetoptTables {
  GetoptTables() {
    // A leading ':' has a missing argument told apart; none of ours takes one.
    short_options = ":";
    for (const OptionDescription& described : kOptionTable) {
      if (described.short_name != 0) short_options += described.short_name;
      long_options.push_back({described.name, no_argument, nullptr, value_of(described)});
    }
    long_options.push_back({nullptr, 0, nullptr, 0});
  }
  std::string short_options;
  std::vector<option> long_options;
};

const GetoptTables& getopt_tables() {
  static const GetoptTables tables;
  return tables;
}

const OptionDescription* described_by(int value) {
  for (const OptionDescription& described : kOptionTable)
    if (value_of(described) == value) return &described;
  return nullptr;
}

Options refuse(std::string complaint, const char* help = "--help") {
  Options options;
  options.action = Options::Action::refuse;
  options.complaint = std::move(complaint) + "; try 'renumber " + help + "'";
  return options;
}

Options decide(Options::Action action) {
  Options options;
  options.action = action;
  return options;
}

// The complaint about `argument`, a long option that getopt_long refused:
// it names no option of ours, names more than one, or was given a value.
Options refuse_long(std::string_view argument) {
  const std::string_view name = argument.substr(2, argument.find('=') - 2);
  std::vector<const char*> candidates;
  for (const OptionDescription& known : kOptionTable) {
    if (std::strncmp(known.name, name.data(), name.size()) != 0) continue;
    if (std::strlen(known.name) == name.size()) {  // exact: only the value is wrong
      candidates.assign(1, known.name);
      break;
    }
    candidates.push_back(known.name);
  }
  if (candidates.size() == 1)
    return refuse("option '--" + std::string(candidates[0]) + "' takes no value");
  if (candidates.empty()) return refuse("unknown option '" + shown_text(argument) + "'");
  // Named in alphabetical order, whatever the table's.
  std::sort(candidates.begin(), candidates.end(),
            [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
  std::string complaint = "ambiguous option '" + shown_text(argument) + "'; it could be";
  for (std::size_t i = 0; i < candidates.size(); ++i)
    complaint += std::string(i == 0 ? " " : i + 1 == candidates.size() ? " or " : ", ") +
                 "'--" + candidates[i] + "'";
  return refuse(complaint);
}

}  // namespace

Options parse_options(const std::vector<std::string_view>& arguments, bool slash_help) {
  // getopt_long wants argv as the C runtime hands it over, and permutes it.
  std::vector<std::string> texts{"renumber"};
  bool options_ended = false;
  for (const std::string_view argument : arguments) {
    options_ended = options_ended || argument == "--";
    texts.emplace_back(slash_help && !options_ended && argument == "/?" ? "--help"
                                                                       : std::string(argument));
  }
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(&text[0]);
  argv.push_back(nullptr);
  const int argc = static_cast<int>(texts.size());

  const GetoptTables& tables = getopt_tables();
  Options options;
  opterr = 0;  // the complaints are ours, worded alike on every system
  optind = 0;  // reads afresh, as for a new process
  for (;;) {
    const int before = optind == 0 ? 1 : optind;
    const int c = getopt_long(argc, argv.data(), tables.short_options.c_str(),
                              tables.long_options.data(), nullptr);
    if (c == -1) break;
    const OptionDescription* described = described_by(c);
    if (described == nullptr) {
      // A refused long option is the argument that getopt_long has just
      // passed; a refused short one may stand inside a bundle it is still in.
      const std::string_view passed =
          optind > before ? argv[static_cast<std::size_t>(optind - 1)] : "";
      if (passed.substr(0, 2) == "--") return refuse_long(passed);
      return refuse("unknown option '-" + shown_text(std::string(1, static_cast<char>(optopt))) +
                    "'");
    }
    if (described->action != Options::Action::run) return decide(described->action);
    options.*(described->flag) = true;
  }
  if (optind < argc) {
    const std::string operand = argv[static_cast<std::size_t>(optind)];
    // On Windows "/x" is taken for an option, and "/?" is where help is.
    return refuse("unexpected argument '" + shown_text(operand) + "'",
                  slash_help && operand[0] == '/' ? "/?" : "--help");
  }
  if (options.auto_answers && options.undo) return refuse("--auto and --undo cannot go together");
  if (options.history &&
      (options.undo || options.auto_answers || options.dry_run || options.verbose))
    return refuse(std::string("--history and ") +
                  (options.undo           ? "--undo"
                   : options.auto_answers ? "--auto"
                   : options.dry_run      ? "--dry-run"
                                          : "--verbose") +
                  " cannot go together");
  return options;
}

RunConfig run_config(const Options& options) {
  const bool flat_shown = options.verbose || options.dry_run;
  return RunConfig{options.dry_run, flat_shown ? FlatEcho::shown : FlatEcho::quiet,
                   options.auto_answers};
}
