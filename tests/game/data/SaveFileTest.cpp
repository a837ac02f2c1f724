// The save file store: typed reads through the text form, the file format, atomic writes and
// recovery from an unreadable save.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "game/data/UserUtil.h"
#include "tests/game/data/DataTestKit.h"

using datatest::DataWorld;
using datatest::json;

namespace {
// The storage alone, over a TestHost's files folder.
struct Storage {
  // The store is used through static calls, so leftovers from an earlier test are cleared first.
  // The files folder is set before any read or write, because the save path is built from it.
  Storage() {
    datatest::resetAll();
    host = &gs::HostBridge::install<gs::TestHost>();
    host->setFilesDir(tmp.path());
  }
  // The body runs before tmp is destroyed, so the store is reset while its folder still exists.
  ~Storage() { datatest::resetAll(); }
  std::string file() const { return tmp.file("data/storage.dat"); }
  // Decodes the file itself rather than asking the store, so a value that is only in memory does
  // not appear. A missing or unreadable file gives a null document.
  json onDisk() const {
    json doc;
    std::string error;
    auto bytes = gs::files::readAll(file());
    if (!bytes || !GameLocalStorage::decodeFile(*bytes, doc, error)) return json();
    return doc;
  }
  gs::test::TempDir tmp;
  gs::TestHost* host;
};
}  // namespace

TEST(SaveFile, AbsentKeysReadAsTheirTypesZero) {
  Storage s;
  EXPECT_EQ(GameLocalStorage::Get<int>("nothing"), 0);
  EXPECT_EQ(GameLocalStorage::Get<float>("nothing"), 0.0f);
  EXPECT_FALSE(GameLocalStorage::Get<bool>("nothing"));
  // A string read returns an optional, so an absent key can be told from an empty text.
  // getDefaultValue below gives the empty text instead.
  EXPECT_FALSE(GameLocalStorage::Get<std::string>("nothing").has_value()) << "no text, not an empty one";
  EXPECT_EQ(GameLocalStorage::Get("nothing"), nullptr);
  EXPECT_EQ(GameLocalStorage::getDefaultValue<std::string>(), "");
  EXPECT_TRUE(GameLocalStorage::getDefaultValue<json>().is_null());
  EXPECT_FALSE(gs::files::exists(s.file())) << "reading never writes";
}

TEST(SaveFile, ValuesReadThroughTheirTextForm) {
  Storage s;
  // A whole float has the text form 100, which reads as an int. 12.5 does not, and the int read
  // gives 0 instead of rounding to 12.
  GameLocalStorage::Set("whole", 100.0f);
  GameLocalStorage::Set("half", 12.5f);
  GameLocalStorage::Set("seven", 7);
  GameLocalStorage::Set("flag", true);
  GameLocalStorage::Set("text", "42");
  // True is the text form of a stored bool, so this word reads as true, while the number 7 reads
  // as false.
  GameLocalStorage::Set("word", std::string("True"));
  EXPECT_EQ(GameLocalStorage::Get<int>("whole"), 100);
  EXPECT_EQ(GameLocalStorage::Get<int>("half"), 0) << "12.5 is not a whole number";
  EXPECT_FLOAT_EQ(GameLocalStorage::Get<float>("half"), 12.5f);
  EXPECT_FLOAT_EQ(GameLocalStorage::Get<float>("seven"), 7.0f);
  EXPECT_EQ(GameLocalStorage::Get<std::string>("seven"), "7");
  EXPECT_EQ(GameLocalStorage::Get<std::string>("whole"), "100");
  EXPECT_EQ(GameLocalStorage::Get<std::string>("flag"), "True");
  EXPECT_TRUE(GameLocalStorage::Get<bool>("flag"));
  EXPECT_EQ(GameLocalStorage::Get<int>("text"), 42);
  EXPECT_TRUE(GameLocalStorage::Get<bool>("word"));
  EXPECT_FALSE(GameLocalStorage::Get<bool>("seven"));
  // Kinds as stored: an integer without a fraction, a number with one.
  EXPECT_TRUE(GameLocalStorage::Get("seven")->is_number_integer());
  EXPECT_TRUE(GameLocalStorage::Get("whole")->is_number_float());
  // Widened directly to a double, 0.1f would print as 0.10000000149011612. The short form shows
  // that the float is stored by its shortest decimal text.
  GameLocalStorage::Set("tenth", 0.1f);
  EXPECT_EQ(GameLocalStorage::Get("tenth")->dump(), "0.1");
  EXPECT_EQ(GameLocalStorage::Get<float>("tenth"), 0.1f);
}

TEST(SaveFile, FlushWritesScrambledPrettyJson) {
  Storage s;
  GameLocalStorage::Set("seven", 7, true);
  auto bytes = gs::files::readAll(s.file());
  ASSERT_TRUE(bytes);
  std::string plain = *bytes;
  // Running the same call over the scrambled bytes gives the plain text back, since it is an XOR
  // with a key.
  CryptoUtil::Encrypt3(plain, "");
  EXPECT_EQ(plain, "{\n    \"seven\": 7\n}");
  // Ties the file to the key itself. A changed key would still pass the round trip above, but old
  // saves could no longer be read.
  EXPECT_EQ(static_cast<char>((*bytes)[0] ^ CryptoUtil::_key2()[0]), '{');
  EXPECT_EQ(json::parse(plain)["seven"], 7);
  EXPECT_EQ(GameLocalStorage::filePath(), s.file());
}

TEST(SaveFile, OnlyFlushWrites) {
  Storage s;
  GameLocalStorage::Set("a", 1, true);
  GameLocalStorage::Set("b", 2);
  EXPECT_FALSE(s.onDisk().contains("b"));
  // A flush writes the whole document, so b, which was only in memory until now, reaches the disk
  // along with c.
  GameLocalStorage::Set("c", 3, true);
  EXPECT_EQ(s.onDisk(), (json{{"a", 1}, {"b", 2}, {"c", 3}}));
}

TEST(SaveFile, ChangingAStoredNodeChangesTheDocument) {
  Storage s;
  GameLocalStorage::Set("list", json::array({1}));
  // Get returns a pointer into the live document. The push_back below therefore needs no Set, but
  // it still needs a Flush to reach the file.
  json* list = GameLocalStorage::Get("list");
  ASSERT_TRUE(list);
  list->push_back(4);
  GameLocalStorage::Flush();
  EXPECT_EQ(s.onDisk()["list"], json::array({1, 4}));
}

TEST(SaveFile, StoringNothingStoresNothing) {
  Storage s;
  // Neither a null JSON value nor a null text pointer creates a key, so a later read cannot tell
  // them from a key that was never set.
  GameLocalStorage::Set("n", json());
  GameLocalStorage::Set("p", static_cast<const char*>(nullptr));
  EXPECT_EQ(GameLocalStorage::Get("n"), nullptr);
  EXPECT_EQ(GameLocalStorage::Get("p"), nullptr);
}

TEST(SaveFile, AStoreBeforeAnyReadKeepsTheSaveOnDisk) {
  Storage s;
  gs::files::createDirectories(s.tmp.file("data"));
  // The save is placed after the fixture's reset and before the first use of the store, so nothing
  // has been loaded yet.
  gs::files::writeAtomic(s.file(), GameLocalStorage::encodeFile(json{{"coins", 500}}));
  // Set has to load the existing file before it adds the key, or this flush would replace the 500
  // coins with a document holding only other.
  GameLocalStorage::Set("other", 1, true);
  EXPECT_EQ(s.onDisk(), (json{{"coins", 500}, {"other", 1}}));
}

TEST(SaveFile, FlushLeavesNoTemporaryFiles) {
  Storage s;
  // Repeated saves must replace the same file, so the folder holds one entry after five flushes.
  for (int i = 0; i < 5; ++i) GameLocalStorage::Set("i", i, true);
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(s.tmp.file("data"))) {
    ++files;
    EXPECT_EQ(e.path().filename(), "storage.dat");
  }
  EXPECT_EQ(files, 1);
}

TEST(SaveFile, UnreadableSaveIsKeptAsideAndTheGameStartsFromDefaults) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Readable JSON that was never scrambled, so decoding it turns it into noise.
  std::string notScrambled = "{\"mode101_Coin\": 900.0}";
  std::string array = "[1, 2]";
  // Scrambled correctly, so this case can fail only because the content is not an object.
  CryptoUtil::Encrypt3(array, "");
  std::string halfWritten = GameLocalStorage::encodeFile(json{{"mode101_Coin", 900.0}, {"UserId", "abc"}});
  // Half of a valid file: it unscrambles, but the JSON breaks off in the middle.
  halfWritten.resize(halfWritten.size() / 2);
  // The binary case passes its length of 4 because its first byte is zero, and a string built from
  // the bare literal would come out empty.
  const std::vector<Case> cases = {{"plain text", notScrambled},
                                   {"not an object", array},
                                   {"cut short", halfWritten},
                                   {"empty", ""},
                                   {"binary", std::string("\x00\xff\x13\x37", 4)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DataWorld w;
    gs::files::createDirectories(w.tmp.file("files/data"));
    // The damaged file and the log capture must both be in place before boot, which reads the save
    // and reports the problem.
    gs::files::writeAtomic(w.savePath(), c.bytes);
    gs::LogCapture log;
    ASSERT_TRUE(w.boot());
    // The bad file is beside the new one, untouched.
    std::string aside;
    // The name carries a further part after the prefix, so the file is searched for instead of
    // opened by a fixed name.
    for (const auto& e : std::filesystem::directory_iterator(w.tmp.file("files/data")))
      if (e.path().filename().string().rfind("storage.dat.bad-", 0) == 0) aside = e.path().string();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(*gs::files::readAll(aside), c.bytes);
    // One error naming both files.
    bool named = false;
    for (const auto& l : log.lines())
      if (l.level == gs::LogLevel::Error && l.text.find(w.savePath()) != std::string::npos &&
          l.text.find(aside) != std::string::npos)
        named = true;
    EXPECT_TRUE(named);
    // Defaults, written to a fresh readable save.
    EXPECT_EQ(DataManager::getCoin(), 0);
    EXPECT_EQ(DataManager::getLife(), 3);
    json doc = w.readSave();
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc["mode101_Coin"], 0.0);
  }
}

TEST(SaveFile, WithoutAFilesFolderTheSaveLivesInMemory) {
  datatest::resetAll();
  gs::HostBridge::install<gs::TestHost>();  // no files folder
  gs::LogCapture log;
  GameLocalStorage::Set("a", 1);
  EXPECT_EQ(GameLocalStorage::Get<int>("a"), 1);
  // Without a folder the flush reports failure and logs the reason, while Set and Get keep working
  // on the document in memory.
  EXPECT_FALSE(GameLocalStorage::Flush());
  EXPECT_TRUE(log.contains("no files folder"));
  datatest::resetAll();
}

TEST(SaveFile, UserIdHasItsForm) {
  // A fixed seed makes the random letters and digits the same on each run.
  gs::Random::shared().setSeed(3);
  std::string id = UserUtil::randId();
  // Six letters, four digits, a hyphen, a 13-digit millisecond time.
  ASSERT_EQ(id.size(), 6u + 4u + 1u + 13u) << id;
  // Index 0 to 5 are letters, 6 to 9 random digits, 10 the hyphen and 11 to 23 the time.
  for (size_t i = 0; i < id.size(); ++i) {
    char c = id[i];
    bool ok = i < 6 ? (c >= 'a' && c <= 'z') : i == 10 ? c == '-' : (c >= '0' && c <= '9');
    EXPECT_TRUE(ok) << id << " at " << i;
  }
  // A length of zero or less gives an empty string, but randNum(0) gives the text 0, so its result
  // is longer than asked for.
  EXPECT_EQ(UserUtil::randString(0), "");
  EXPECT_EQ(UserUtil::randString(-2), "");
  EXPECT_EQ(UserUtil::randNum(0), "0");
  EXPECT_EQ(UserUtil::randNum(3).size(), 3u);
}
