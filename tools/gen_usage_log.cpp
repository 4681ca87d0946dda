// Writes a synthetic Terminate usage log for benchmarks and large tests: BBS calls from the
// phonebook, mail calls to other nodes (EMSI and YooHoo, with busy redials), faxes, voice and
// manual calls, each with the lines a session leaves and a cost line, in date order.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kUsage =
    "Usage: gen_usage_log [options]\n"
    "Writes a synthetic Terminate usage log.\n"
    "\n"
    "  --size SIZE        stop at the first record end at or past SIZE bytes; K, M and G\n"
    "                     multiply by 1024, 1024^2 and 1024^3 (default 1M)\n"
    "  --days N           spread the calls evenly over about N days (default: 40 calls a day)\n"
    "  --keys N           distinct systems, nodes and numbers per kind of call (default 20); up\n"
    "                     to 50 keep every call table from filling\n"
    "  --seed N           seed of the random choices; the same seed gives the same log\n"
    "                     (default 1)\n"
    "  --start DD/MM/YYYY the first day of the log (default 01/01/1995)\n"
    "  --lf               end lines with LF alone (default CR LF)\n"
    "  --output FILE      write to FILE (default standard output)\n"
    "  --help             show this text\n";

struct Options {
  std::uint64_t size = 1 << 20;
  // 0 stands for not given: CallsPerDay then returns its fixed 40 calls a day.
  std::uint64_t days = 0;
  std::uint64_t keys = 20;
  std::uint64_t seed = 1;
  std::chrono::year_month_day start{std::chrono::year{1995}, std::chrono::January,
                                    std::chrono::day{1}};
  bool lf = false;
  // Empty means standard output.
  std::string output;
};

// Ends with status 2 for a bad command line, while failures to open or write end with 1. Being
// noreturn, it lets ParseCount end in a call to it without a return value.
[[noreturn]] void Fail(std::string_view message) {
  std::cerr << "gen_usage_log: " << message << "\n\n" << kUsage;
  std::exit(2);
}

// Reads the leading digits, then accepts at most one suffix letter. "10K" leaves value 10 and i at
// the K, and gives 10 << 10 = 10240.
std::uint64_t ParseCount(std::string_view text, bool allowSuffix) {
  std::uint64_t value = 0;
  std::size_t i = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
  }
  // No leading digit at all, as in an empty text, "-5" or "K".
  if (i == 0) Fail("not a number: " + std::string(text));
  if (i == text.size()) return value;
  // The suffix has to be the last character, so "1MB" is refused, as is "5K" for the options that
  // take a plain count.
  if (allowSuffix && i + 1 == text.size()) {
    switch (text[i]) {
      case 'K':
      case 'k':
        return value << 10;
      case 'M':
      case 'm':
        return value << 20;
      case 'G':
      case 'g':
        return value << 30;
      default:
        break;
    }
  }
  Fail("not a number: " + std::string(text));
}

std::chrono::year_month_day ParseDay(std::string_view text) {
  unsigned day = 0, month = 0;
  int year = 0;
  // sscanf needs a terminating zero, which a string_view does not promise, hence the copy.
  if (std::sscanf(std::string(text).c_str(), "%2u/%2u/%4d", &day, &month, &year) != 3) {
    Fail("not a date DD/MM/YYYY: " + std::string(text));
  }
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                         std::chrono::day{day}};
  // Checks the day against the length of its month: 29/02/1996 passes, 29/02/1995 does not.
  if (!date.ok()) Fail("no such day: " + std::string(text));
  return date;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    // Moves i on to the option's value, so the loop's own ++i then steps past it and the value is
    // not read as an option.
    const auto value = [&]() -> std::string_view {
      if (i + 1 >= argc) Fail(std::string(word) + " needs a value");
      return argv[++i];
    };
    if (word == "--help") {
      std::cout << kUsage;
      std::exit(0);
    } else if (word == "--size") {
      options.size = ParseCount(value(), true);
    } else if (word == "--days") {
      options.days = ParseCount(value(), false);
    } else if (word == "--keys") {
      options.keys = ParseCount(value(), false);
    } else if (word == "--seed") {
      options.seed = ParseCount(value(), false);
    } else if (word == "--start") {
      options.start = ParseDay(value());
    } else if (word == "--lf") {
      options.lf = true;
    } else if (word == "--output") {
      options.output = value();
    } else {
      Fail("unknown option: " + std::string(word));
    }
  }
  // With no keys the directory lists would be empty and Pick would take a remainder by zero.
  if (options.keys == 0) Fail("--keys must be at least 1");
  return options;
}

// The systems, nodes and numbers the calls go to.
struct Directory {
  // The lists run in parallel: index k of a name or address list and of its number list is the
  // same system. MakeDirectory adds one entry to each list per key, so all have the same length.
  std::vector<std::string> bbsNames;
  std::vector<std::string> bbsNumbers;
  std::vector<std::string> nodeAddresses;
  std::vector<std::string> nodeNumbers;
  std::vector<std::string> faxStations;
  std::vector<std::string> faxNumbers;
  std::vector<std::string> voiceNumbers;
  std::vector<std::string> manualNumbers;
};

// An area code, a dash and 5 to 7 digits. It draws from the caller's engine, so the order of calls
// decides which entry gets which number.
std::string PhoneNumber(std::mt19937_64& random) {
  static constexpr const char* kAreas[] = {"089",  "0711", "030",  "040",  "069",
                                           "0221", "0911", "0511", "0201", "0351"};
  std::string number = kAreas[random() % std::size(kAreas)];
  number += '-';
  const int digits = 5 + static_cast<int>(random() % 3);
  for (int d = 0; d < digits; ++d) number += static_cast<char>('0' + random() % 10);
  return number;
}

// Depends on keys and seed alone, so the sample in CallsPerDay and the real run call the same
// systems. A larger keys only appends: the first entries stay the same for the same seed.
Directory MakeDirectory(std::uint64_t keys, std::uint64_t seed) {
  static constexpr const char* kFirst[] = {"Black", "Silver", "Midnight", "Golden",   "Blue",
                                           "Red",   "Lonely", "Electric", "Northern", "Quiet"};
  static constexpr const char* kSecond[] = {"Box",    "Dragon", "Harbour", "Castle",  "Tower",
                                            "Forest", "Lagoon", "Circuit", "Mailbox", "Oasis"};
  // Three of the six are empty, so about half the names carry no suffix.
  static constexpr const char* kSuffixes[] = {"", "", "", " - Node 2", " - ISDN", " -Line 3"};
  // An engine of its own, seeded differently from the Generator's, so building the directory uses
  // up none of the draws that shape the calls.
  std::mt19937_64 random(seed * 7919 + 17);
  Directory directory;
  for (std::uint64_t k = 0; k < keys; ++k) {
    // Picks one of 100 word pairs: k = 23 gives "Midnight" (23 / 10 = 2) and "Castle" (23 % 10 =
    // 3).
    const auto combo = k % (std::size(kFirst) * std::size(kSecond));
    std::string name =
        std::string(kFirst[combo / std::size(kSecond)]) + " " + kSecond[combo % std::size(kSecond)];
    // From k = 100 on the pairs repeat, and the added number keeps the names distinct: k = 123 is
    // "Midnight Castle 123".
    if (k >= std::size(kFirst) * std::size(kSecond)) name += " " + std::to_string(k);
    name += kSuffixes[random() % std::size(kSuffixes)];
    directory.bbsNames.push_back(name);
    directory.bbsNumbers.push_back(PhoneNumber(random));
    // The part after the slash is 1 + k, which keeps the addresses distinct whatever net number is
    // drawn.
    directory.nodeAddresses.push_back("2:" + std::to_string(240 + random() % 2260) + "/" +
                                      std::to_string(1 + k) + "@fidonet");
    directory.nodeNumbers.push_back(PhoneNumber(random));
    // Drops the leading 0 of the area code behind the country code: "089-12345" becomes "+49
    // 89-12345".
    directory.faxStations.push_back("+49 " + PhoneNumber(random).substr(1));
    directory.faxNumbers.push_back(PhoneNumber(random));
    directory.voiceNumbers.push_back(PhoneNumber(random));
    directory.manualNumbers.push_back(PhoneNumber(random));
  }
  return directory;
}

// Collects log lines in a buffer and keeps the simulated time of day. SetDay has to come before
// the first Line, which stamps the current date and clock. Within a day the clock never runs
// backwards, which keeps the log in date order.
class LogWriter {
 public:
  LogWriter(std::FILE* file, bool lf) : file_(file), lineEnd_(lf ? "\n" : "\r\n") {
    // Line tests the size only after appending, so the buffer needs some room beyond the flush
    // mark.
    buffer_.reserve(kFlushAt + 4096);
  }
  // Writes the remainder, so the file must still be open when the writer is destroyed.
  ~LogWriter() { Flush(); }

  // Builds the date once for all lines of the day, the day of the month padded with a blank: "
  // 1/Jan/1995".
  void SetDay(std::chrono::year_month_day day) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char field[16];
    std::snprintf(field, sizeof field, "%2u/%s/%04d", static_cast<unsigned>(day.day()),
                  kMonths[static_cast<unsigned>(day.month()) - 1], static_cast<int>(day.year()));
    dateField_ = field;
    // The only place where the clock goes back; StartAt relies on it for each new day.
    clock_ = 0;
  }
  // Stops at 23:59:59, since running on would need a new date in the middle of a call.
  void Advance(int seconds) { clock_ = std::min(clock_ + seconds, 86399); }
  int Clock() const { return clock_; }
  // Waits for the given second, unless earlier calls ran past it: with the clock at 5000,
  // StartAt(4320) leaves it at 5000.
  void StartAt(int secondOfDay) { clock_ = std::max(clock_, std::min(secondOfDay, 86399)); }

  // A clock of 3725 is stamped as 01:02:05.
  void Line(std::string_view message) {
    char time[32];
    std::snprintf(time, sizeof time, " %02d:%02d:%02d  ", clock_ / 3600, clock_ / 60 % 60,
                  clock_ % 60);
    buffer_ += dateField_;
    buffer_ += time;
    buffer_ += message;
    buffer_ += lineEnd_;
    if (buffer_.size() >= kFlushAt) Flush();
  }
  // Leaves flushing to the next Line or to the destructor.
  void UndatedLine(std::string_view text) {
    buffer_ += text;
    buffer_ += lineEnd_;
  }

  // Counts buffered bytes too, so the size limit does not depend on when the buffer was last
  // flushed.
  std::uint64_t BytesWritten() const { return written_ + buffer_.size(); }

  void Flush() {
    if (buffer_.empty()) return;
    // Without a file the write is skipped but the bytes are still counted below, which is what the
    // sample in CallsPerDay uses.
    if (file_ != nullptr &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
      std::perror("gen_usage_log: write");
      std::exit(1);
    }
    written_ += buffer_.size();
    buffer_.clear();
  }

 private:
  static constexpr std::size_t kFlushAt = 1 << 20;
  std::FILE* file_;  // none: only count the bytes
  std::string_view lineEnd_;
  std::string buffer_;
  std::string dateField_;
  int clock_ = 0;
  std::uint64_t written_ = 0;
};

// Writes random calls to a LogWriter, one per Record. All choices come from one engine in a fixed
// order, so adding, removing or reordering a draw changes the rest of the log for a given seed.
class Generator {
 public:
  Generator(const Options& options, LogWriter& log)
      : log_(log), directory_(MakeDirectory(options.keys, options.seed)), random_(options.seed) {}

  // Of 100 records about 30 are BBS calls, 28 node calls, 12 faxes, 14 voice calls and 16 manual
  // calls; one in eight is followed by a line that belongs to no call.
  void Record() {
    const auto kind = random_() % 100;
    if (kind < 30) {
      BbsCall();
    } else if (kind < 58) {
      NodeCall();
    } else if (kind < 70) {
      FaxCall();
    } else if (kind < 84) {
      VoiceCall();
    } else {
      ManualCall();
    }
    if (random_() % 8 == 0) Idle();
  }

 private:
  // Popular systems are called more often.
  std::size_t Pick(std::size_t count) {
    // Half the time the index is drawn again from 0 up to itself, which favours low indexes: with
    // two entries, the first is taken 5 times in 8.
    const std::size_t index = random_() % count;
    return random_() % 2 == 0 ? random_() % (index + 1) : index;
  }
  // Both ends are included: Between(0, 2) gives 0, 1 or 2.
  int Between(int low, int high) { return low + static_cast<int>(random_() % (high - low + 1)); }

  void Step(std::string_view message) {
    log_.Advance(Between(0, 3));
    log_.Line(message);
  }

  // The cost line of a call connected at connectedAt, after a last pause.
  void CostLine(int connectedAt, int pause) {
    log_.Advance(pause);
    const int seconds = log_.Clock() - connectedAt;
    // A started unit counts in full: 200 seconds make 1 + 200 / 90 = 3 units, 69 cents, written as
    // "Costs: 0:03:20 = DM   0,69".
    const int units = 1 + seconds / 90;
    const int cents = units * 23;
    char line[64];
    std::snprintf(line, sizeof line, "Costs: %d:%02d:%02d = DM %3d,%02d", seconds / 3600,
                  seconds / 60 % 60, seconds % 60, cents / 100 % 100, cents % 100);
    log_.Line(line);
  }

  // Writes up to two failed attempts; the caller writes the Dialing line of the one that gets
  // through.
  void Busy(std::string_view number) {
    for (int attempt = Between(0, 2); attempt > 0; --attempt) {
      Step("Dialing " + std::string(number));
      log_.Advance(Between(15, 40));
      log_.Line("BUSY");
    }
  }

  void BbsCall() {
    const std::size_t k = Pick(directory_.bbsNames.size());
    const std::string& number = directory_.bbsNumbers[k];
    Busy(number);
    Step("Dialing " + number);
    Step("Phonebook: " + directory_.bbsNames[k] + ", " + number);
    log_.Advance(Between(10, 30));
    log_.Line("CONNECT 14400/ARQ/V42BIS");
    // Taken after the CONNECT line, so dialing and waiting are not charged.
    const int connectedAt = log_.Clock();
    Step("Online, terminal emulation ANSI");
    for (int transfer = Between(0, 3); transfer > 0; --transfer) {
      log_.Advance(Between(30, 400));
      log_.Line("Download: FILE" + std::to_string(Between(100, 999)) + ".ZIP, " +
                std::to_string(Between(2000, 900000)) + " bytes, Zmodem");
    }
    if (random_() % 4 == 0)
      Step("Upload: REPLY.QWK, " + std::to_string(Between(500, 9000)) + " bytes");
    Step("Carrier lost");
    // The pause falls after the Carrier lost line but still counts as connected time, because
    // CostLine advances the clock before it measures.
    CostLine(connectedAt, Between(60, 1800));
  }

  void NodeCall() {
    std::size_t k = Pick(directory_.nodeAddresses.size());
    // A busy node may make the mailer move on to the next one in its queue.
    for (int moves = random_() % 5 == 0 ? 1 : 0; moves >= 0; --moves) {
      // The node may change only on the last pass and before its lines are written, so the
      // address, name and number there and in the session below all belong to the same k.
      if (moves == 0 && random_() % 5 == 0) k = Pick(directory_.nodeAddresses.size());
      // Cuts the domain: "2:240/1@fidonet" is called as "2:240/1". The EMSI branch below writes
      // the address in full.
      Step("Calling " +
           directory_.nodeAddresses[k].substr(0, directory_.nodeAddresses[k].find('@')) + " (" +
           directory_.bbsNames[k % directory_.bbsNames.size()] + ")");
      Step("Dialing " + directory_.nodeNumbers[k]);
      Step("Costs per unit DM 0,23, unit length 90 s");
      if (moves > 0) {
        log_.Advance(Between(15, 40));
        log_.Line("BUSY");
      }
    }
    // Redials of the same node repeat the Dialing line alone, without a new Calling line.
    for (int redial = Between(0, 3); redial > 0; --redial) {
      log_.Advance(Between(15, 40));
      log_.Line("BUSY");
      Step("Dialing " + directory_.nodeNumbers[k]);
    }
    log_.Advance(Between(10, 30));
    log_.Line("Connect speed : 14400/ARQ/V42bis");
    const int connectedAt = log_.Clock();
    // About seven sessions in ten are EMSI and name the remote address; in the others the node
    // appears only in the Calling line.
    if (random_() % 10 < 7) {
      Step("Receiving EMSI handshake");
      Step(directory_.nodeAddresses[k]);
      Step("Remote mailer FrontDoor 2.12, sysop " +
           directory_.bbsNames[k % directory_.bbsNames.size()]);
    } else {
      Step("Yoohoo session, remote is a Wazoo mailer");
    }
    Step("Sending mail packet " + std::to_string(Between(10000000, 99999999)) + ".PKT");
    log_.Advance(Between(5, 60));
    log_.Line("Received " + std::to_string(Between(1, 9)) + " files, " +
              std::to_string(Between(500, 400000)) + " bytes");
    Step("Session completed");
    CostLine(connectedAt, Between(2, 20));
  }

  void FaxCall() {
    const std::size_t k = Pick(directory_.faxNumbers.size());
    Step("Fax started, class 2 modem");
    // A fax has no connect line, so its time runs from the Fax started line.
    const int connectedAt = log_.Clock();
    std::string number = directory_.faxNumbers[k];
    // One fax in three has a prefix before the number, so the same station appears under two forms
    // of it.
    if (random_() % 3 == 0) number = "1601 " + number;
    Step("StartSend to " + number);
    // Every fourth station sends no identification, or a blank one: its faxes are filed under
    // the number, so each kind of call keeps to the keys asked for.
    if (k % 4 != 3) {
      Step("Station ID: " + directory_.faxStations[k]);
    } else if (random_() % 2 == 0) {
      Step("Station ID: ");
    }
    const int pages = Between(1, 4);
    for (int page = 1; page <= pages; ++page) {
      log_.Advance(Between(20, 60));
      log_.Line("Page " + std::to_string(page) + " sent, 9600 bps");
      // Only adds a line: the page is already logged as sent and the count goes on.
      if (random_() % 12 == 0) Step("FailSend on page " + std::to_string(page) + ", retrying");
    }
    Step("Fax completed");
    CostLine(connectedAt, Between(2, 10));
  }

  void VoiceCall() {
    const std::string& number = directory_.voiceNumbers[Pick(directory_.voiceNumbers.size())];
    Step("Dialing " + number);
    Step("Voice call to " + number);
    // The clock is read before CostLine advances it, so the charged time is the pause itself, 30
    // seconds to 30 minutes, unless the day ends first.
    CostLine(log_.Clock(), Between(30, 1800));
  }

  void ManualCall() {
    const std::string& number = directory_.manualNumbers[Pick(directory_.manualNumbers.size())];
    // Carries no number here; it follows in the Manual dial line.
    Step("Dialing");
    Step("Manual dial: " + number);
    log_.Advance(Between(10, 30));
    log_.Line("CONNECT 2400");
    const int connectedAt = log_.Clock();
    Step("Carrier lost");
    CostLine(connectedAt, Between(30, 1200));
  }

  // Two of the four cases are dated lines, the other two an empty line and a rule without a date,
  // which leave the clock alone.
  void Idle() {
    switch (random_() % 4) {
      case 0:
        Step("Terminate 5.00 ready, 38400 bps to modem on COM2");
        break;
      case 1:
        Step("Mail scan: 12 messages in 3 areas");
        break;
      case 2:
        log_.UndatedLine("");
        break;
      default:
        log_.UndatedLine("-------------------------------------------------------------");
        break;
    }
  }

  // Held by reference, so the writer must outlive the generator.
  LogWriter& log_;
  Directory directory_;
  std::mt19937_64 random_;
};

// Calls a day that spread the log over the days asked for, from the size of a sample.
std::uint64_t CallsPerDay(const Options& options) {
  if (options.days == 0) return 40;
  constexpr int kSampleCalls = 2000;
  LogWriter counter(nullptr, options.lf);
  // One day is enough for the whole sample: the clock stops at its end, but the stamps keep their
  // width, so the byte count is unaffected.
  counter.SetDay(options.start);
  Generator sample(options, counter);
  for (int call = 0; call < kSampleCalls; ++call) sample.Record();
  // Adding 1 rounds the average up and keeps the divisor below from being zero.
  const std::uint64_t callBytes = counter.BytesWritten() / kSampleCalls + 1;
  const std::uint64_t calls = options.size / callBytes + 1;
  // Rounds up, so the log takes no more than about the days asked for: 2098 calls over 100 days
  // give 2197 / 100 = 21 a day.
  return std::max<std::uint64_t>(1, (calls + options.days - 1) / options.days);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  std::FILE* file = stdout;
  if (!options.output.empty()) {
    // Binary mode keeps the chosen line ends as they are on systems that translate LF.
    file = std::fopen(options.output.c_str(), "wb");
    if (file == nullptr) {
      std::perror(("gen_usage_log: " + options.output).c_str());
      return 1;
    }
  }
  const std::uint64_t callsPerDay = CallsPerDay(options);
  // The 40 calls a day by default start 86400 / 40 = 2160 seconds apart. Above 86400 calls the
  // division gives 0, so 1 is the least.
  const int secondsPerCall = static_cast<int>(std::max<std::uint64_t>(1, 86400 / callsPerDay));
  {
    // The block destroys the writer, and so flushes its buffer, before the file is flushed and
    // closed below.
    LogWriter log(file, options.lf);
    Generator generator(options, log);
    std::chrono::sys_days day{options.start};
    while (log.BytesWritten() < options.size) {
      log.SetDay(std::chrono::year_month_day{day});
      // The size is tested before each call as well as each day, so the log ends with a whole
      // record, the first to reach the limit.
      for (std::uint64_t call = 0; call < callsPerDay && log.BytesWritten() < options.size;
           ++call) {
        log.StartAt(static_cast<int>(call) * secondsPerCall);
        generator.Record();
      }
      // sys_days counts plain days, so month ends and leap years need no care here.
      day += std::chrono::days{1};
    }
  }
  // A write error may show up only when the C library empties its own buffer, so both results are
  // tested. Standard output is flushed but not closed.
  if (std::fflush(file) != 0 || (file != stdout && std::fclose(file) != 0)) {
    std::perror("gen_usage_log: write");
    return 1;
  }
  return 0;
}
