// Command-line options: the option table, the parsing loop that stores
// options in the configuration store, and the usage and version texts.
#include <getopt.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/tarn.h"

namespace {

// getopt_long's table needs one extra all-zero row after the registered ones, hence the arrays of
// kMaxOptions + 1.
constexpr int kMaxOptions = 255;

// getopt_long's table: registered rows followed by an all-zero row.
struct option gOptions[kMaxOptions + 1];
const char* gOptionHelp[kMaxOptions + 1];
int gOptionalArg[kMaxOptions + 1];
int gOptionCount = 0;

char** gRemainingArgs = nullptr;
unsigned gPrivilegeNesting = 0;

// Letters: ':' plus each letter, followed by ':' when it takes an argument.
void BuildOptionString(char* out) {
  char* p = out;
  *p++ = ':';
  // A row registered with letter 0 has no short form and is left out of the letter string.
  for (int i = 0; i < gOptionCount; i++) {
    if (gOptions[i].val == 0) continue;
    *p++ = static_cast<char>(gOptions[i].val);
    // Optional rows are also registered as required_argument, so they get ':' here as well.
    if (gOptions[i].has_arg > 0) *p++ = ':';
  }
  *p = '\0';
}

int FindRow(int letter) {
  for (int i = 0; i < gOptionCount; i++) {
    if (gOptions[i].val == letter) return i;
  }
  return -1;
}

void PrintVersion() {
  printf("%s\n", tarn_getdescription());
  printf("Built with glibc-%d.%d on %s\n", 2, 1, tarn_getarch());
}

// Credits and support lines of the usage text.
void PrintCredits() {
  printf("Quillmoor Solitaire, made by the Quillmoor Solitaire team\n");
  printf("https://quillmoor.example/\n");
  if (tarn_isdemo()) {
    printf("Technical support is only available with the full game\n");
  } else {
    printf("Questions? See the FAQ at https://quillmoor.example/faq\n");
    printf("          or visit https://quillmoor.example/support\n");
    printf("          e-mail support@quillmoor.example\n");
    printf("          telephone +1 555 0100 (Monday to Friday, 9:00 to 17:00)\n");
  }
}

}  // namespace

void tarn_register_option(const char* name, int letter, const char* help, int kind) {
  if (gOptionCount >= kMaxOptions) return;
  struct option& row = gOptions[gOptionCount];
  row.name = strdup(name);
  row.has_arg = (kind == kTarnArgRequired || kind == kTarnArgOptional) ? required_argument
                                                                       : no_argument;
  row.flag = nullptr;
  row.val = letter;
  gOptionHelp[gOptionCount] = help;
  gOptionalArg[gOptionCount] = kind == kTarnArgOptional ? 1 : 0;
  gOptionCount++;
  // The terminating zero row is rewritten after each append, so the table always ends in one.
  gOptions[gOptionCount] = {nullptr, 0, nullptr, 0};
}

void tarn_default_options() {
  if (gOptionCount != 0) return;
  tarn_register_option("help", 'h', "Display this help message", kTarnArgNone);
  tarn_register_option("version", 'v', "Display the game version", kTarnArgNone);
  tarn_register_option("fullscreen", 'f', "Run the game fullscreen", kTarnArgNone);
  tarn_register_option("windowed", 'w', "Run the game in a window", kTarnArgNone);
  tarn_register_option("nosound", 's', "Do not access the soundcard", kTarnArgNone);
  // A demo registers only the first five rows.
  if (tarn_isdemo()) return;
  tarn_register_option("nocdrom", 'c', "Do not access the CD-ROM", kTarnArgNone);
  tarn_register_option("update", 'u', "Run the Tarn auto-update tool", kTarnArgNone);
  tarn_register_option("wisp", 'q', "Run the Tarn Wisp support tool", kTarnArgNone);
}

void tarn_startup(int argc, char** argv) {
  tarn_dropprivileges();
  tarn_install_signals();
  tarn_setuppaths(argc > 0 ? argv[0] : "");
  tarn_readconfig();
}

void tarn_parse_args(int argc, char** argv, const char* extra) {
  tarn_startup(argc, argv);
  tarn_default_options();
  tarn_parseopts(argc, argv, extra);
}

void tarn_parseopts(int argc, char** argv, const char* extra) {
  // The leading ':', at most two characters for each of the 255 rows, and the terminator give 512
  // bytes.
  char letters[1 + 2 * kMaxOptions + 1];
  BuildOptionString(letters);
  // opterr = 0 keeps getopt silent; unknown options and missing arguments are handled below.
  opterr = 0;

  for (;;) {
    int result = getopt_long_only(argc, argv, letters, gOptions, nullptr);
    switch (result) {
      // No break is needed: both launchers replace the process or end it.
      case 'q':
        tarn_launch_wisp(nullptr);
      case 'u':
        tarn_launch_update(argc, argv);
      case 'v':
        PrintVersion();
        exit(0);
      case 'h':
        tarn_usage(argv[0], extra);
        exit(0);
      case -1:
        gRemainingArgs = argv + optind;
        return;
      // The leading ':' in the letter string makes a missing argument return ':' with optopt set
      // to the option's letter. An optional row then gets a key with no value; a required one only
      // gets the message.
      case ':':
        for (int i = 0; i < gOptionCount; i++) {
          if (gOptions[i].val != optopt) continue;
          if (gOptionalArg[i]) tarn_insertconfig(gOptions[i].name, nullptr);
          else fprintf(stderr, "ERROR: Missing argument for option -%c\n", optopt);
        }
        break;
      default: {
        int row = FindRow(result);
        // An unknown option comes back as '?', which matches no row unless one was registered with
        // that letter.
        if (row < 0) {
          tarn_usage(argv[0], extra);
          exit(0);
        }
        // Options without an argument store "1", which tarn_getconfigbool reads as true.
        tarn_insertconfig(gOptions[row].name, gOptions[row].has_arg ? optarg : "1");
        break;
      }
    }
  }
}

void tarn_usage(const char* argv0, const char* extra) {
  const char* slash = argv0 ? strrchr(argv0, '/') : nullptr;
  const char* program = slash ? slash + 1 : (argv0 ? argv0 : "");

  PrintCredits();
  printf("\nUsage: %s [options]\n", program);

  int width = 0;
  for (int i = 0; i < gOptionCount; i++) {
    int length = static_cast<int>(strlen(gOptions[i].name));
    if (length > width) width = length;
  }
  // For a longest name "fullscreen" (10) the width is 14; "help" (4) then gets 14 - 4 + 1 = 11
  // blanks, so every help text starts in the same column.
  width += 4;

  for (int i = 0; i < gOptionCount; i++) {
    const struct option& row = gOptions[i];
    printf("     [");
    // The bounds check keeps isalpha to the values it accepts; other letters print five blanks in
    // place of the short form.
    if (row.val > 0 && row.val <= UCHAR_MAX && isalpha(row.val)) printf("-%c | ", row.val);
    else printf("     ");
    printf("--%s]", row.name);
    if (gOptionHelp[i]) {
      int blanks = width - static_cast<int>(strlen(row.name)) + 1;
      printf("%*s%s", blanks, "", gOptionHelp[i]);
    }
    printf("\n");
  }
  if (extra) printf("%s", extra);
  printf("\n");
}

const char* tarn_getarch() { return "ppc"; }

char** tarn_getremainingargs() { return gRemainingArgs; }

void tarn_dropprivileges() {
  // Nesting counts regain calls: after two regains, the first drop leaves the effective user at 0
  // and the second returns it to the real user.
  if (gPrivilegeNesting != 0) gPrivilegeNesting--;
  if (gPrivilegeNesting == 0) {
    int ignored = seteuid(getuid());
    (void)ignored;
  }
}

void tarn_regainprivileges() {
  // Only the outermost regain changes the effective user.
  if (gPrivilegeNesting == 0) {
    int ignored = seteuid(0);
    (void)ignored;
  }
  gPrivilegeNesting++;
}
