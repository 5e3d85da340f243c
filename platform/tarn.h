// Platform support: command-line options, the program's identity and
// folders, the configuration store, CD-ROM mount points, the support tool
// launchers and the crash-signal handler.
//
// Plain functions with process-wide state, set up once at start-up on the
// main thread and only read afterwards.  Paths are held in 4096-byte buffers;
// input that would not fit is rejected rather than cut into a wrong path.
#pragma once

#include <cstddef>

// ---------------------------------------------------------------------------
// Command-line options and usage (tarn_options.cpp)

// Argument kinds of tarn_register_option.
enum : int {
  kTarnArgNone = 0,      // no argument; parsing stores "1"
  kTarnArgRequired = 1,  // one argument; parsing stores it
  kTarnArgOptional = 2,  // like required, but a missing one stores no value
};

// Appends a row to the option table (at most 255 rows; later ones are
// ignored).  The long name is copied, the help text is kept as given and
// must stay valid.  An unknown kind acts as kTarnArgNone.
void tarn_register_option(const char* name, int letter, const char* help, int kind);

// Registers the library's own rows, only while the table is empty.
void tarn_default_options();

// Start-up (privileges, crash handlers, folders, configuration files), then
// the default rows when none were registered, then the parsing loop.  Help,
// version and unknown options print and end the process with status 0.
void tarn_parse_args(int argc, char** argv, const char* extra);

// Drops privileges, installs the crash handlers, sets up the folders and
// reads the configuration files, in that order.
void tarn_startup(int argc, char** argv);

// The parsing loop alone; every recognised option goes into the
// configuration store under its long name.
void tarn_parseopts(int argc, char** argv, const char* extra);

// Prints the usage text on standard output; extra, when given, ends it.
void tarn_usage(const char* argv0, const char* extra);

// The processor family named in the version and crash reports.
const char* tarn_getarch();

// After parsing: the first argument that is not an option (argv + optind).
char** tarn_getremainingargs();

// Set-user-id handling: start-up gives up any extra privilege for good.
void tarn_dropprivileges();
void tarn_regainprivileges();

// ---------------------------------------------------------------------------
// Identity, folders, mount points and tool launchers (tarn_paths.cpp)

// Sets the short name, version and description ("title version").  A short
// name ending in "_demo" sets the demo flag.
void tarn_initialize(const char* shortname, const char* version, const char* title);

const char* tarn_getshortname();
const char* tarn_getversion();
const char* tarn_getdescription();

void tarn_setdemo(int demo);
int tarn_isdemo();

// HOME, else the password database's home folder of the real user, else ".".
const char* tarn_gethome();

// Finds the program's folder from argv0 (through PATH for a bare name), takes
// the data-folder variable (short name in upper case + "_DATA") in its place
// when set, and makes the per-user folder HOME/.tarn/<short name>.
void tarn_setuppaths(const char* argv0);

// Folders without a trailing '/'; empty strings while unknown.
const char* tarn_getdatapath();
const char* tarn_getprefspath();
const char* tarn_getcdrompath();
int tarn_hascdrom();
void tarn_setcdrompath(const char* path);

// Where the mount table is read from ("/etc/mtab" unless set; null restores
// it).  Lets tests supply their own table.
void tarn_setmounttablepath(const char* path);

// Looks up the folder where device is mounted.  Answers 1 and the folder in
// dir, 0 and an empty dir when the device is not mounted, -1 on an error
// (null device, unresolvable device, unreadable table, or a folder that does
// not fit in size bytes).
int tarn_getmountpoint(const char* device, char* dir, size_t size);

// Replace the running program by the support tool "tarn_wisp" or the update
// tool "tarn_update", found through PATH.  They return only by ending the
// process with status 255 when the tool cannot be executed.
[[noreturn]] void tarn_launch_wisp(const char* stacktrace);
[[noreturn]] void tarn_launch_update(int argc, char** argv);

// ---------------------------------------------------------------------------
// Configuration store (tarn_config.cpp)

// Stores a copy of value (or no value when null) under key; keys compare
// without regard to case.  "fullscreen" and "windowed" exclude each other.
void tarn_insertconfig(const char* key, const char* value);
void tarn_removeconfig(const char* key);

// The stored value (possibly null), or the default value for a missing key.
const char* tarn_getconfig(const char* key);

// False for no value, "", "0", "no", "off" and "false" (any case, leading
// blanks ignored); true for everything else.
int tarn_getconfigbool(const char* key);

void tarn_setconfigdefault(const char* value);
const char* tarn_getconfigdefault();

// Sets the default to "" and loads "userprofile.txt" from HOME/.tarn, the
// data folder and the per-user folder, later files overriding earlier ones.
void tarn_readconfig();

// Loads the key = value lines before the first section header of one file.
// Missing or unreadable files are skipped; a file with a parse error is
// skipped whole after its message on standard error.
void tarn_loadconfigfile(const char* path);

// ---------------------------------------------------------------------------
// Crash handler (tarn_crash.cpp)

// Installs tarn_signal_handler for SIGHUP, SIGQUIT, SIGABRT and SIGSEGV.
void tarn_install_signals();

// Writes "stack-trace.txt" in the per-user folder (and each line on standard
// error) and ends the process; after SIGABRT and SIGSEGV the support tool
// takes the process over.
void tarn_signal_handler(int sig);

// Formats one report line; writes it to fd (when fd >= 0) and to standard
// error.
void tarn_crashlog(int fd, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Prints a failed-check message in the C library's form and aborts, which
// runs the crash handler.  Unlike assert(), it stays in release builds.
[[noreturn]] void tarn_assert_fail(const char* expr, const char* file, unsigned line,
                                   const char* function);

#define TARN_ASSERT(expr) \
  ((expr) ? (void)0 : tarn_assert_fail(#expr, __FILE__, __LINE__, __func__))

// Makes every fatal GLib log (error level, or any level made fatal) print its
// text and abort(), so that the crash handler writes its report.  GLib itself
// would end such a log with SIGTRAP, which is not handled.
void tarn_install_fatal_log_handler();
