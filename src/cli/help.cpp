#include "arguments.h"

namespace vesk::cli {

namespace {

// What ends the production loop, and what names a port, on this system.
#ifdef Q_OS_WIN
constexpr char16_t InterruptWords[] = u"Ctrl+C, Ctrl+Break, closing the console";
constexpr char16_t PortWords[] = u"A port is COMn as Windows names it (COM1, COM12).\n ";
#else
constexpr char16_t InterruptWords[] = u"Ctrl+C, SIGTERM, SIGHUP";
constexpr char16_t PortWords[] =
    u"A port is a device path (/dev/ttyUSB0), a device name (ttyUSB0) or COMn\n"
    u"  (COM1 is /dev/ttyS0).";
#endif

} // namespace

// The man page vesk01-cli.1 says the same; keep the two together.
QString helpText()
{
    return QStringLiteral(R"(Usage: vesk01-cli COMMAND [ARGUMENTS] [OPTIONS]

Reads, programs and compares the configuration of VESK-01 radio relay
transceivers over a serial line (19200 baud, 8N1), and shows and edits
.rt1 configuration files, without a window.

Commands:
  ports                     list the serial ports found, and SIM
  ports --probe [--port P,..]
                            ask the device on each port found (or on the
                            ports given) at once, with read requests only:
                            its firmware and own address, or why none
                            answered; exit status 1 when none answered
  read PORT [-o FILE]       read the device into an .rt1 file, the same file
                            the window saves after a read (standard output
                            without -o)
  program PORT FILE         program the device from the file as the window
                            does after loading it, then read it back and
                            compare (--no-verify skips the compare); first
                            the device's image goes into the history
  history                   list the history, newest first: every image the
                            window or a backup read, programmed or kept, one
                            .rt1 file each (time, event, port, B, firmware,
                            file)
  verify PORT FILE          compare the device with the file as the window's
                            "Mit Gerät vergleichen" does
  show FILE|PORT            list every setting by name with its value in words
                            and its key (bytes without a meaning only when
                            they are not 0; --json gives every field)
  diff A B                  compare two sources, each a file or a port; one
                            line per differing setting
  set FILE KEY=VALUE... -o OUT
                            change settings by key with the window's entry
                            rules and write the result to OUT; a value out of
                            bounds is corrected to the bound with a warning
  plan check FILE|DIR...    check the .rt1 files of one radio link (a folder
                            stands for the .rt1 files in it) against the
                            address, timeout and mode rules: one line per
                            error or warning
  plan chain N --from TEMPLATE -o DIR [--first ADDR]
                            write DIR/site-01.rt1 to site-NN.rt1 for a chain
                            of N devices: every setting and the port from the
                            template; device k receives from ADDR+k-1 (A), is
                            reached at ADDR+k (B) and sends to ADDR+k+1 (C)

Options:
  -o, --output FILE   the file to write (read, set); with several ports,
                      {port} in FILE stands for each port's name; a
                      name Windows keeps for a device gets a _ after it
                      (COM5.rt1 is written as COM5_.rt1)
  --port PORT         a port for read or program; give it more than once or
                      as a comma list (A,B,C): all ports work at the same
                      time and a summary table follows
  --no-verify         program: do not read back and compare
  --no-backup         program: do not read the device into the history
                      first (--each never does)
  --each              program: the production loop; on each port, program
                      and verify the device, wait until it stops answering
                      (unplugged), then until a device answers again, and
                      program that one; a numbered line per device; runs
                      until interrupted (%1)
  --log FILE          program --each: append a CSV record per device to FILE
                      (time, port, result, firmware, differences); a record
                      that cannot be written stops the loop (status 3)
  --json              show: machine-readable output with English keys
  --system DIR        plan check: the folder of one system; give it for each
                      of several systems: an address used in two is an error
  --from FILE         plan chain: the template
  --first ADDR        plan chain: the first device's source address A (1)
  --force             plan chain: replace site files that exist
  -h, --help          show this help
  --version           show the program's version

Ports:
  %2 SIM is the built-in simulated device: a fresh device
  for each run, with the factory defaults and firmware 3.1, that keeps
  nothing between runs. A source of show or diff is a file when a regular
  file of that name exists or the name ends in .rt1, and a port otherwise.

Keys:
  "vesk01-cli show --json FILE" lists the key of every setting; show and
  diff name the settings as the window labels them.

Exit status:
  0  success
  1  transfer failed (watchdog, port) or interrupted
  2  usage error
  3  file error, or output that could not be written
  4  a compare found differences, or plan check an error
)")
        .arg(QStringView(InterruptWords), QStringView(PortWords));
}

} // namespace vesk::cli
