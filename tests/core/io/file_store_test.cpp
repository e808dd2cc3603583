/*
 * Exercises SaveFileAtomically and ReadWholeFile on a real folder under the system temporary
 * directory. Each test gets a fresh, randomly named folder from the fixture and writes files or
 * symbolic links into it. It then saves through the store and inspects the target's bytes, its
 * permissions, the links, and whether any temporary is left beside it. The expectations show a
 * save writing a .tmp file in the target's folder, syncing it, renaming it over the target, then
 * syncing the folder; RecordingSync observes that order. ReadWholeFile is checked against its size
 * limit and against paths that are absent or not files.
 */
#include "core/io/file_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/io/data_file_error.h"
#include "core/io/file_sync.h"

namespace quandrel {
namespace {

namespace fs = std::filesystem;
using ByteVector = std::vector<std::uint8_t>;

class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device device;
    // A random number in the name keeps concurrent or left-over runs from sharing one folder.
    m_folder = fs::temp_directory_path() / ("quandrel-io-test-" + std::to_string(device()));
    fs::create_directories(m_folder);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(m_folder, ec);
  }

  fs::path Path(const std::string& name) const { return m_folder / name; }

  // Writes bytes directly, without the store, to set up a state that a save must replace or keep.
  static void WriteFile(const fs::path& path, const ByteVector& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // Everything in the folder except the names given.
  std::vector<std::string> OtherEntries(const std::vector<std::string>& known) const {
    std::vector<std::string> others;
    // Only the top level is listed, so this sees only entries placed directly in the test folder.
    for (const auto& entry : fs::directory_iterator(m_folder)) {
      const std::string name = entry.path().filename().string();
      if (std::find(known.begin(), known.end(), name) == known.end()) {
        others.push_back(name);
      }
    }
    return others;
  }

  fs::path m_folder;
};

// Returns the kind of the EDataFileError raised by f; other exceptions escape, and a call that
// raises nothing fails the test.
DataFileErrorKind KindOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EDataFileError& e) {
    return e.Kind();
  }
  ADD_FAILURE() << "no EDataFileError";
  return DataFileErrorKind::Truncated;
}

// Both contents hold a zero byte and kNew also holds 0x80, 0xFF and 0x7F, so any text conversion
// would show; the two differ so RecordingSync can tell old from new.
const ByteVector kOld = {'o', 'l', 'd', 0, 1, 2};
const ByteVector kNew = {'n', 'e', 'w', 0xFF, 0x80, 0x00, 0x7F, 9};

TEST_F(FileStoreTest, SavesAndReplacesWholeFiles) {
  const fs::path file = Path("loan.amo");
  SaveFileAtomically(file, kOld);
  EXPECT_EQ(ReadWholeFile(file, 100), kOld);
  SaveFileAtomically(file, kNew);
  EXPECT_EQ(ReadWholeFile(file, 100), kNew);
  // An empty vector still replaces the file, leaving it empty rather than removing it.
  SaveFileAtomically(file, ByteVector{});
  EXPECT_TRUE(ReadWholeFile(file, 100).empty());
  EXPECT_TRUE(OtherEntries({"loan.amo"}).empty());
}

TEST_F(FileStoreTest, AFailedSaveKeepsThePreviousFileAndLeavesNoTemporary) {
  const fs::path file = Path("cash.npv");
  struct Case {
    const char* name;
    FileContentWriter write;
    bool dataFileError;
  };
  // A writer's own exception propagates unchanged, while a stream left in a failed state is
  // reported as CannotWrite.
  const Case cases[] = {
      {"writer throws half-way",
       [](std::ostream& out) {
         out << "partial";
         throw std::runtime_error("model failed");
       },
       false},
      {"the stream fails (a full disk)",
       [](std::ostream& out) {
         out << "partial";
         out.setstate(std::ios::badbit);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(file, kOld);
    if (c.dataFileError) {
      EXPECT_EQ(KindOf([&] { SaveFileAtomically(file, c.write); }), DataFileErrorKind::CannotWrite);
    } else {
      EXPECT_THROW(SaveFileAtomically(file, c.write), std::runtime_error);
    }
    // In both cases the old bytes remain and the partly written temporary has been removed.
    EXPECT_EQ(ReadWholeFile(file, 100), kOld);
    EXPECT_TRUE(OtherEntries({"cash.npv"}).empty());
  }
}

TEST_F(FileStoreTest, AFolderThatCannotTakeTheFileIsReported) {
  // A missing parent folder is reported as CannotWrite and is not created.
  EXPECT_EQ(KindOf([&] { SaveFileAtomically(Path("missing/sub/x.amo"), kNew); }),
            DataFileErrorKind::CannotWrite);
  EXPECT_FALSE(fs::exists(Path("missing")));

  // A folder where the file should be: the rename fails, the folder stays.
  fs::create_directory(Path("taken.amo"));
  WriteFile(Path("taken.amo") / "inside", kOld);
  EXPECT_EQ(KindOf([&] { SaveFileAtomically(Path("taken.amo"), kNew); }), DataFileErrorKind::CannotWrite);
  EXPECT_EQ(ReadWholeFile(Path("taken.amo") / "inside", 100), kOld);
  // The folder and its contents are untouched, and no temporary is left next to it.
  EXPECT_TRUE(OtherEntries({"taken.amo"}).empty());
}

// A save through a symbolic link writes the file at the end of the chain,
// creating it when the link dangles, and keeps every link; relative targets
// are read from the link's own folder, whatever the working folder is.
TEST_F(FileStoreTest, ASymbolicLinkIsFollowedAndKept) {
  struct Case {
    const char* name;
    bool targetExists;
    // Links made in the folder: {link, target as written into the link}.
    std::vector<std::pair<std::string, std::string>> links;
    std::string saved;   // the path saved to
    std::string target;  // the file that must receive the bytes
  };
  // Absolute link targets point into the test folder.
  const std::string abs = m_folder.string() + "/";
  // In the last case, links/loan.amo names ../other/middle.amo, read from links/ as
  // other/middle.amo, whose ../real/loan.amo read from other/ gives real/loan.amo; reading from
  // the working folder would give different paths.
  const Case cases[] = {
      {"to a file in another folder",
       true,
       {{"links/loan.amo", abs + "real/loan.amo"}},
       "links/loan.amo",
       "real/loan.amo"},
      {"dangling", false, {{"links/loan.amo", abs + "real/loan.amo"}}, "links/loan.amo", "real/loan.amo"},
      {"to a link to a file",
       true,
       {{"links/loan.amo", abs + "links/middle.amo"}, {"links/middle.amo", abs + "real/loan.amo"}},
       "links/loan.amo",
       "real/loan.amo"},
      {"to a dangling link",
       false,
       {{"links/loan.amo", abs + "links/middle.amo"}, {"links/middle.amo", abs + "real/loan.amo"}},
       "links/loan.amo",
       "real/loan.amo"},
      {"relative, to a file",
       true,
       {{"links/loan.amo", "../real/loan.amo"}},
       "links/loan.amo",
       "real/loan.amo"},
      {"relative and dangling",
       false,
       {{"links/loan.amo", "../real/loan.amo"}},
       "links/loan.amo",
       "real/loan.amo"},
      {"relative, through a relative link in another folder",
       false,
       {{"links/loan.amo", "../other/middle.amo"}, {"other/middle.amo", "../real/loan.amo"}},
       "links/loan.amo",
       "real/loan.amo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The three folders are recreated for each case, so no file or link from the previous case
    // remains.
    for (const char* folder : {"links", "other", "real"}) {
      fs::remove_all(Path(folder));
      fs::create_directory(Path(folder));
    }
    if (c.targetExists) {
      WriteFile(Path(c.target), kOld);
    }
    for (const auto& [link, to] : c.links) {
      fs::create_symlink(to, Path(link));
    }
    const fs::path elsewhere = Path("other");
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere);  // relative links must not be read from here
    SaveFileAtomically(Path(c.saved), kNew);
    // The working folder is restored before the checks, so the paths used below do not depend on
    // it.
    fs::current_path(before);
    for (const auto& [link, to] : c.links) {
      ASSERT_TRUE(fs::is_symlink(fs::symlink_status(Path(link)))) << link;
      EXPECT_EQ(fs::read_symlink(Path(link)).string(), to);
    }
    // The end of the chain is a regular file in every case, including the dangling ones where the
    // save created it.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Path(c.target))));
    EXPECT_EQ(ReadWholeFile(Path(c.target), 100), kNew);
    // No temporary is left anywhere, and nothing else was made.
    std::vector<std::string> made;
    // Links and files are collected and plain folders skipped, since links, other and real exist
    // in every case.
    for (const auto& entry : fs::recursive_directory_iterator(m_folder)) {
      if (entry.is_symlink() || !entry.is_directory()) {
        made.push_back(entry.path().lexically_relative(m_folder).string());
      }
    }
    std::vector<std::string> expected{c.target};
    for (const auto& link : c.links) {
      expected.push_back(link.first);
    }
    std::sort(made.begin(), made.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(made, expected);
  }
}

// A chain of links that never ends in a file (a loop, or longer than the
// system follows) is refused: nothing is written and every link stays.
TEST_F(FileStoreTest, ALinkLoopIsRefusedAndNothingIsWritten) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;
  };
  std::vector<std::pair<std::string, std::string>> longChain;
  // Links l0 to l63 each point to the next; l63 points to l64, which is never made.
  for (int i = 0; i < 64; ++i) {
    longChain.emplace_back("l" + std::to_string(i), "l" + std::to_string(i + 1));
  }
  const Case cases[] = {
      {"to itself", {{"l0", "l0"}}},
      {"two links to each other", {{"l0", "l1"}, {"l1", "l0"}}},
      {"a chain ending in a loop", {{"l0", "l1"}, {"l1", "l2"}, {"l2", "l1"}}},
      {"longer than any system follows", longChain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The entries are copied into a vector first so the folder is not changed while it is being
    // iterated.
    for (const auto& entry : std::vector<fs::directory_entry>(fs::directory_iterator(m_folder), {})) {
      fs::remove_all(entry.path());
    }
    for (const auto& [link, to] : c.links) {
      fs::create_symlink(to, Path(link));
    }
    EXPECT_EQ(KindOf([&] { SaveFileAtomically(Path("l0"), kNew); }), DataFileErrorKind::CannotWrite);
    std::vector<std::string> names;
    for (const auto& [link, to] : c.links) {
      ASSERT_TRUE(fs::is_symlink(fs::symlink_status(Path(link)))) << link;
      EXPECT_EQ(fs::read_symlink(Path(link)).string(), to);
      names.push_back(link);
    }
    // Neither a temporary nor a file at the end of any chain was created.
    EXPECT_TRUE(OtherEntries(names).empty());
  }
}

TEST_F(FileStoreTest, AReplacedFileKeepsItsPermissions) {
  const fs::path file = Path("shared.amo");
  WriteFile(file, kOld);
  // Owner read-write plus group read; the replacement must carry exactly this mode rather than
  // that of a newly created file.
  const auto perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(file, perms, fs::perm_options::replace);
  SaveFileAtomically(file, kNew);
  EXPECT_EQ(fs::status(file).permissions(), perms);
}

TEST_F(FileStoreTest, LeftoverTemporariesAreNeitherOverwrittenNorFollowed) {
  const fs::path file = Path("loan.amo");
  WriteFile(file, kOld);
  fs::create_directory(Path("elsewhere"));
  const fs::path victim = Path("elsewhere") / "victim";
  WriteFile(victim, kOld);
  const fs::path notThere = Path("elsewhere") / "not-there";
  // What an earlier save (or someone else) left under the names a save tries first.
  WriteFile(Path(".loan.amo.a.tmp"), kOld);
  // A link to an existing file: writing through it would overwrite victim.
  fs::create_symlink(victim, Path(".loan.amo.b.tmp"));
  // A dangling link: following it would create not-there.
  fs::create_symlink(notThere, Path(".loan.amo.c.tmp"));
  int next = 0;
  // Each call yields the next letter, so the save tries the a, b, c and d names in turn, and next
  // counts the attempts.
  const TemporarySuffixes suffixes = [&next] { return std::string(1, static_cast<char>('a' + next++)); };
  const FileContentWriter write = [](std::ostream& out) {
    out.write(reinterpret_cast<const char*>(kNew.data()), static_cast<std::streamsize>(kNew.size()));
  };

  SaveFileAtomically(file, write, NoFileSync(), suffixes);
  EXPECT_EQ(next, 4);  // a, b and c were taken; d was free
  EXPECT_EQ(ReadWholeFile(file, 100), kNew);
  EXPECT_EQ(ReadWholeFile(Path(".loan.amo.a.tmp"), 100), kOld);
  EXPECT_EQ(ReadWholeFile(victim, 100), kOld);
  // The dangling link was not followed, so its target still does not exist.
  EXPECT_FALSE(fs::exists(fs::symlink_status(notThere)));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Path(".loan.amo.b.tmp"))));
  // The d temporary was renamed onto loan.amo, and the three leftovers are untouched.
  EXPECT_TRUE(OtherEntries({"loan.amo", "elsewhere", ".loan.amo.a.tmp", ".loan.amo.b.tmp", ".loan.amo.c.tmp"})
                  .empty());

  // Every name taken: the save fails and changes nothing.
  const TemporarySuffixes alwaysTaken = [] { return std::string("b"); };
  EXPECT_EQ(KindOf([&] {
              SaveFileAtomically(
                  file, [](std::ostream& out) { out << "x"; }, NoFileSync(), alwaysTaken);
            }),
            DataFileErrorKind::CannotWrite);
  // The failed save left the target and the link's target as they were.
  EXPECT_EQ(ReadWholeFile(file, 100), kNew);
  EXPECT_EQ(ReadWholeFile(victim, 100), kOld);
}

TEST_F(FileStoreTest, AReadOnlyTargetIsRefusedAndLeftAsItWas) {
  struct Case {
    const char* name;
    fs::perms perms;
    bool throughLink;
  };
  const Case cases[] = {
      {"read-only for everyone", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
       false},
      {"the owner may only read", fs::perms::owner_read | fs::perms::group_read | fs::perms::group_write,
       false},
      {"a link to a read-only file", fs::perms::owner_read, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = Path("kept.npv");
    const fs::path link = Path("link.npv");
    WriteFile(file, kOld);
    fs::permissions(file, c.perms, fs::perm_options::replace);
    if (c.throughLink) {
      fs::create_symlink(file, link);
    }
    EXPECT_EQ(KindOf([&] { SaveFileAtomically(c.throughLink ? link : file, kNew); }),
              DataFileErrorKind::CannotWrite);
    EXPECT_EQ(ReadWholeFile(file, 100), kOld);
    // The mode is unchanged, so the refusal touched neither the bytes nor the permissions.
    EXPECT_EQ(fs::status(file).permissions(), c.perms);
    EXPECT_TRUE(OtherEntries({"kept.npv", "link.npv"}).empty());
    // Write permission is restored so the next case's WriteFile can open the file again.
    fs::permissions(file, fs::perms::owner_all, fs::perm_options::replace);
    fs::remove(file);
    fs::remove(link);
  }
}

// Notes what the file system looks like at each sync, and fails the sync
// it is told to.
class RecordingSync : public FileSync {
 public:
  // failing names the kind of sync, "file" or "folder", that returns an I/O error; an empty string
  // makes none fail.
  RecordingSync(fs::path target, std::string failing = {})
      : m_target(std::move(target)), m_failing(std::move(failing)) {}

  std::error_code SyncFile(const fs::path& file) const override {
    m_calls.push_back("file " + Describe(file));
    return Result("file");
  }
  std::error_code SyncFolder(const fs::path& folder) const override {
    m_calls.push_back("folder " + Describe(folder));
    return Result("folder");
  }
  const std::vector<std::string>& Calls() const { return m_calls; }

 private:
  // Classifies the synced path as the target's folder, a .tmp file in that folder (complete only
  // if it already holds kNew) or anything else. It then appends whether the target holds the old,
  // new or other bytes at that moment.
  std::string Describe(const fs::path& synced) const {
    std::string text;
    if (fs::equivalent(synced, m_target.parent_path())) {
      text = "of the target;";
    } else if (synced.parent_path() == m_target.parent_path() && synced.extension() == ".tmp") {
      text = ReadWholeFile(synced, 100) == kNew ? "temporary with the new bytes;" : "temporary, incomplete;";
    } else {
      text = "unexpected " + synced.string() + ";";
    }
    const ByteVector target = ReadWholeFile(m_target, 100);
    return text + (target == kNew ? " target new" : target == kOld ? " target old" : " target other");
  }
  std::error_code Result(const std::string& kind) const {
    return kind == m_failing ? std::make_error_code(std::errc::io_error) : std::error_code();
  }

  fs::path m_target;
  std::string m_failing;
  // Mutable because the FileSync overrides that record into it are const.
  mutable std::vector<std::string> m_calls;
};

TEST_F(FileStoreTest, TheNewFileIsSyncedBeforeTheRenameAndTheFolderAfterIt) {
  const fs::path file = Path("synced.amo");
  struct Case {
    const char* failing;
    std::vector<std::string> calls;
    ByteVector after;
    bool fails;
  };
  const Case cases[] = {
      {"",
       {"file temporary with the new bytes; target old", "folder of the target; target new"},
       kNew,
       false},
      // The data could not be put on the disk: the old file stays.
      {"file", {"file temporary with the new bytes; target old"}, kOld, true},
      // Replaced, but the rename may not survive a power failure: said so.
      {"folder",
       {"file temporary with the new bytes; target old", "folder of the target; target new"},
       kNew,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    WriteFile(file, kOld);
    // A fresh recorder per case, so Calls holds only this save's syncs.
    const RecordingSync sync(file, c.failing);
    if (c.fails) {
      EXPECT_EQ(KindOf([&] { SaveFileAtomically(file, kNew, sync); }), DataFileErrorKind::CannotWrite);
    } else {
      SaveFileAtomically(file, kNew, sync);
    }
    // The recorded order shows the temporary synced while the target is still old, and the folder
    // synced only once the target holds the new bytes; a failed file sync records no folder sync.
    EXPECT_EQ(sync.Calls(), c.calls);
    EXPECT_EQ(ReadWholeFile(file, 100), c.after);
    EXPECT_TRUE(OtherEntries({"synced.amo"}).empty());
  }
}

TEST_F(FileStoreTest, ReadingRefusesWhatIsNotAFileOfAPlausibleSize) {
  const fs::path file = Path("data.amo");
  WriteFile(file, kNew);
  EXPECT_EQ(ReadWholeFile(file, kNew.size()), kNew);  // exactly at the limit
  // One byte under the file's size is refused, so the limit is inclusive.
  EXPECT_EQ(KindOf([&] { ReadWholeFile(file, kNew.size() - 1); }), DataFileErrorKind::FileTooLarge);
  EXPECT_EQ(KindOf([&] { ReadWholeFile(Path("absent.amo"), 100); }), DataFileErrorKind::FileNotFound);
  // A folder is refused as CannotRead, not FileNotFound.
  EXPECT_EQ(KindOf([&] { ReadWholeFile(m_folder, 100); }), DataFileErrorKind::CannotRead);

  // Larger than one read chunk, to cross the chunk boundary.
  ByteVector big(200000);
  for (std::size_t i = 0; i < big.size(); ++i) {
    // Multiplying by 7 and keeping the low byte gives bytes that vary along the file, so a chunk
    // read twice or out of place would not compare equal.
    big[i] = static_cast<std::uint8_t>(i * 7);
  }
  WriteFile(file, big);
  EXPECT_EQ(ReadWholeFile(file, big.size()), big);
  // A limit of 100000 is refused for the 200000-byte file.
  EXPECT_EQ(KindOf([&] { ReadWholeFile(file, 100000); }), DataFileErrorKind::FileTooLarge);
}

}  // namespace
}  // namespace quandrel
