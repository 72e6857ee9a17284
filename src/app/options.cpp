#include "app/options.h"

#include <getopt.h>

#include <cstring>

#include "text/escaped_text.h"

namespace {

enum : int { kVersion = 256, kUndo, kHistory };

const option kLongOptions[] = {
    {"auto", no_argument, nullptr, 'a'},
    {"dry-run", no_argument, nullptr, 'n'},
    {"help", no_argument, nullptr, 'h'},
    {"history", no_argument, nullptr, kHistory},
    {"undo", no_argument, nullptr, kUndo},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};
// A leading ':' has a missing argument told apart; none of ours takes one.
const char kShortOptions[] = ":anh";

Options refuse(std::string complaint) {
  Options options;
  options.action = Options::Action::refuse;
  options.complaint = std::move(complaint) + "; try 'renumber --help'";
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
  for (const option* known = kLongOptions; known->name != nullptr; ++known) {
    if (std::strncmp(known->name, name.data(), name.size()) != 0) continue;
    if (std::strlen(known->name) == name.size()) {  // exact: only the value is wrong
      candidates.assign(1, known->name);
      break;
    }
    candidates.push_back(known->name);
  }
  if (candidates.size() == 1)
    return refuse("option '--" + std::string(candidates[0]) + "' takes no value");
  if (candidates.empty()) return refuse("unknown option '" + shown_text(argument) + "'");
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

  Options options;
  opterr = 0;  // the complaints are ours, worded alike on every system
  optind = 0;  // reads afresh, as for a new process
  for (;;) {
    const int before = optind == 0 ? 1 : optind;
    const int c = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr);
    if (c == -1) break;
    switch (c) {
      case 'a':
        options.auto_answers = true;
        break;
      case 'n':
        options.dry_run = true;
        break;
      case kUndo:
        options.undo = true;
        break;
      case kHistory:
        options.history = true;
        break;
      case 'h':
        return decide(Options::Action::help);
      case kVersion:
        return decide(Options::Action::version);
      default: {
        // A refused long option is the argument that getopt_long has just
        // passed; a refused short one may stand inside a bundle it is still in.
        const std::string_view passed =
            optind > before ? argv[static_cast<std::size_t>(optind - 1)] : "";
        if (passed.substr(0, 2) == "--") return refuse_long(passed);
        return refuse("unknown option '-" + shown_text(std::string(1, static_cast<char>(optopt))) +
                      "'");
      }
    }
  }
  if (optind < argc)
    return refuse("unexpected argument '" + shown_text(argv[static_cast<std::size_t>(optind)]) +
                  "'");
  if (options.auto_answers && options.undo) return refuse("--auto and --undo cannot go together");
  if (options.history && (options.undo || options.auto_answers || options.dry_run))
    return refuse(std::string("--history and ") +
                  (options.undo ? "--undo" : options.auto_answers ? "--auto" : "--dry-run") +
                  " cannot go together");
  return options;
}
