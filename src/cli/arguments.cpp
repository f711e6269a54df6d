#include "cli/arguments.h"

#include <getopt.h>

namespace tarnwick {

Arguments ParseArguments(int argc, char** argv) {
  static const option kOptions[] = {
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {"json", no_argument, nullptr, 'j'},
      {"force", no_argument, nullptr, 'f'},
      {"csv", no_argument, nullptr, 'c'},
      {"where", required_argument, nullptr, 'w'},
      {nullptr, 0, nullptr, 0},
  };
  Arguments arguments;
  // getopt keeps its place in globals; start afresh so a second parse works too.
  optind = 0;
  opterr = 0;
  for (;;) {
    const int option = getopt_long(argc, argv, ":h", kOptions, nullptr);
    if (option == -1) break;
    switch (option) {
      case 'h':
        arguments.help = true;
        break;
      case 'V':
        arguments.version = true;
        break;
      case 'j':
        arguments.json = true;
        break;
      case 'f':
        arguments.force = true;
        break;
      case 'c':
        arguments.csv = true;
        break;
      case 'w':
        arguments.where.emplace_back(optarg);
        break;
      case ':':  // the one option with an argument went without it
        throw UsageError("--where needs a condition, such as --where MI=0");
      default:
        throw UsageError("unknown option '" + std::string(argv[optind - 1]) + "'");
    }
  }
  for (int i = optind; i < argc; ++i) arguments.words.emplace_back(argv[i]);
  return arguments;
}

}  // namespace tarnwick
