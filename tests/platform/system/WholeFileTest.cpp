// WholeFileTest.cpp: a file written whole or not at all. A disk that fills at any byte of the
// write, or at the flush, leaves the earlier file byte for byte and nothing beside it; only a
// regular file is replaced, through links as well; a replaced file keeps its permissions.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/system/WholeFile.h"
#include "platform/system/WholeFileTesting.h"
#include "tests/FillingDisk.h"
#include "tests/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

class WholeFile : public testing::Test {
protected:
    static std::string Contents(const std::string& File)
    {
        std::ifstream In(File, std::ios::binary);
        return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> Found;
        for (const fs::directory_entry& Entry : fs::directory_iterator(Folder))
            Found.push_back(Entry.path().filename().string());
        std::sort(Found.begin(), Found.end());
        return Found;
    }

    static mode_t ModeOf(const std::string& File)
    {
        struct stat Info{};
        stat(File.c_str(), &Info);
        return Info.st_mode & 07777;
    }

    const TScratchFolder Scratch{"whole-file"};
    const std::string& Folder{Scratch.Path()};
};


}  // namespace

TEST_F(WholeFile, ANewFileHasTheContentsAndTheUmasksPermissions)
{
    const mode_t Mask = umask(022);
    WriteWholeFile(Folder + "/sheet.pdf", std::string("%PDF\0whole", 10));
    umask(Mask);
    EXPECT_EQ(Contents(Folder + "/sheet.pdf"), std::string("%PDF\0whole", 10));
    EXPECT_EQ(ModeOf(Folder + "/sheet.pdf"), 0644u);
    EXPECT_EQ(Names(), std::vector<std::string>{"sheet.pdf"});
}

TEST_F(WholeFile, AReplacedFileKeepsItsPermissions)
{
    for (const mode_t Mode : {0444u, 0600u, 0640u, 0755u}) {
        SCOPED_TRACE(Mode);
        const std::string File = Folder + "/sheet.pdf";
        std::ofstream(File) << "earlier";
        chmod(File.c_str(), Mode);
        WriteWholeFile(File, "later");
        EXPECT_EQ(Contents(File), "later");
        EXPECT_EQ(ModeOf(File), Mode);
    }
}

TEST_F(WholeFile, ANameThatIsNotUtf8IsKeptByteForByte)
{
    const std::string Name = "caf\xe9.pdf";
    WriteWholeFile(Folder + "/" + Name, "sheet");
    EXPECT_EQ(Names(), std::vector<std::string>{Name});
}

// The bytes of a sheet a little over two of the system's blocks long, so the disk can fill
// before, inside and after each block boundary.
const std::string Sheet = [] {
    std::string Bytes;
    for (int Index = 0; Bytes.size() < 9000; ++Index)
        Bytes += "line " + std::to_string(Index) + " of the sheet\n";
    return Bytes;
}();

TEST_F(WholeFile, ADiskThatFillsAtAnyByteLeavesTheEarlierFileAndNothingElse)
{
    const std::string File = Folder + "/sheet.pdf";
    for (const std::size_t Free : {std::size_t(0), std::size_t(1), std::size_t(4095), std::size_t(4096),
                                   std::size_t(4097), Sheet.size() / 2, Sheet.size() - 1}) {
        SCOPED_TRACE(Free);
        std::ofstream(File) << "the technician's earlier sheet";
        TFillingDisk Disk(Free);
        try {
            WriteWholeFile(File, Sheet);
            ADD_FAILURE() << "a full disk was reported as written";
        } catch (const EFileWriteError& Error) {
            EXPECT_EQ(std::string(Error.what()), "Cannot write " + File + ": No space left on device");
        }
        EXPECT_EQ(Contents(File), "the technician's earlier sheet");
        EXPECT_EQ(Names(), std::vector<std::string>{"sheet.pdf"});
    }
    WriteWholeFile(File, Sheet);
    EXPECT_EQ(Contents(File), Sheet);
}

TEST_F(WholeFile, ALinkToAFileReplacesTheFileAndKeepsTheLink)
{
    fs::create_directory(Folder + "/kept");
    std::ofstream(Folder + "/kept/real.pdf") << "earlier";
    fs::create_symlink("kept/real.pdf", Folder + "/sheet.pdf");
    fs::create_symlink("sheet.pdf", Folder + "/chain.pdf");
    fs::create_symlink("kept/new.pdf", Folder + "/dangling.pdf");
    WriteWholeFile(Folder + "/chain.pdf", "later");
    WriteWholeFile(Folder + "/dangling.pdf", "made through the link");
    EXPECT_TRUE(fs::is_symlink(Folder + "/sheet.pdf"));
    EXPECT_TRUE(fs::is_symlink(Folder + "/chain.pdf"));
    EXPECT_TRUE(fs::is_symlink(Folder + "/dangling.pdf"));
    EXPECT_EQ(Contents(Folder + "/kept/real.pdf"), "later");
    EXPECT_EQ(Contents(Folder + "/kept/new.pdf"), "made through the link");
}

struct TNotAFile {
    const char* Name;
    const char* Path;  // the name written, in the test's folder
    const char* Said;
};

void PrintTo(const TNotAFile& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class NotAFile : public WholeFile, public testing::WithParamInterface<TNotAFile> {};

// The fifo, the folder and the links to them and to the device stand in the test's folder; the
// device itself is the system's.
TEST_P(NotAFile, IsRefusedAndLeftAsItWas)
{
    mkfifo((Folder + "/pipe").c_str(), 0600);
    fs::create_directory(Folder + "/folder");
    fs::create_symlink("/dev/null", Folder + "/to-null.pdf");
    fs::create_symlink("pipe", Folder + "/to-pipe.pdf");
    fs::create_symlink("to-null.pdf", Folder + "/to-link-to-null.pdf");
    fs::create_symlink("loop-b.pdf", Folder + "/loop-a.pdf");
    fs::create_symlink("loop-a.pdf", Folder + "/loop-b.pdf");
    const std::vector<std::string> Before = Names();
    const std::string Path = GetParam().Path[0] == '/' ? GetParam().Path : Folder + "/" + GetParam().Path;
    try {
        WriteWholeFile(Path, "sheet");
        ADD_FAILURE() << "written";
    } catch (const EFileWriteError& Error) {
        EXPECT_NE(std::string(Error.what()).find(GetParam().Said), std::string::npos) << std::string(Error.what());
    }
    EXPECT_EQ(Names(), Before);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_fifo(Folder + "/pipe"));
    EXPECT_TRUE(fs::is_directory(Folder + "/folder"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotAFile,
    testing::Values(TNotAFile{"Device", "/dev/null", "it is a device; only a regular file is replaced"},
                    TNotAFile{"LinkToDevice", "to-null.pdf", "it leads to /dev/null, which is a device"},
                    TNotAFile{"ChainToDevice", "to-link-to-null.pdf", "it leads to /dev/null, which is a device"},
                    TNotAFile{"Pipe", "pipe", "it is a pipe"},
                    TNotAFile{"LinkToPipe", "to-pipe.pdf", "which is a pipe"},
                    TNotAFile{"Folder", "folder", "it is a folder"},
                    TNotAFile{"LinkLoop", "loop-a.pdf", "Too many levels of symbolic links"},
                    TNotAFile{"FolderMissing", "gone/sheet.pdf", "No such file or directory"}),
    [](const testing::TestParamInfo<TNotAFile>& Info) { return std::string(Info.param.Name); });

namespace {

// Runs Write in a child process of its own, for what cannot be undone in the test's: a limit
// set, a death. Its exit status as waitpid gives it.
template <class Child>
int InChildProcess(Child&& Write)
{
    const pid_t Pid = fork();
    if (Pid == 0)
        _exit(Write());
    int Status = 0;
    waitpid(Pid, &Status, 0);
    return Status;
}

ssize_t DieHalfWay(int Descriptor, const void* Bytes, std::size_t Count)
{
    if (::write(Descriptor, Bytes, Count / 2) >= 0)
        raise(SIGKILL);
    return -1;
}

}  // namespace

// A program killed in the middle of its write (the power cut, kill -9) leaves nothing beside the
// earlier file, not even a temporary that no one would ever remove.
TEST_F(WholeFile, AWriteKilledHalfWayLeavesTheEarlierFileAndNothingElse)
{
    const std::string File = Folder + "/sheet.pdf";
    std::ofstream(File) << "the technician's earlier sheet";
    const int Status = InChildProcess([&] {
        SetWholeFileWriteCall(DieHalfWay);
        WriteWholeFile(File, Sheet);
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGKILL) << "the write did not die as planned";
    EXPECT_EQ(Contents(File), "the technician's earlier sheet");
    EXPECT_EQ(Names(), std::vector<std::string>{"sheet.pdf"});
}

// Under a file-size limit (ulimit -f) the write fails as on a full disk, told in the system's
// words, instead of the program dying by its signal.
TEST_F(WholeFile, AFileSizeLimitIsAnOrdinaryWriteError)
{
    const std::string File = Folder + "/sheet.pdf";
    std::ofstream(File) << "the technician's earlier sheet";
    const int Status = InChildProcess([&] {
        const rlimit Limit{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &Limit) != 0)
            return 3;
        try {
            WriteWholeFile(File, Sheet);
            return 2;
        } catch (const EFileWriteError& Error) {
            return std::string(Error.what()) == "Cannot write " + File + ": File too large" ? 0 : 1;
        }
    });
    ASSERT_TRUE(WIFEXITED(Status)) << "the write died by signal " << WTERMSIG(Status);
    EXPECT_EQ(WEXITSTATUS(Status), 0) << "1: told otherwise, 2: reported as written";
    EXPECT_EQ(Contents(File), "the technician's earlier sheet");
    EXPECT_EQ(Names(), std::vector<std::string>{"sheet.pdf"});
}

// In a folder such as /tmp, anyone may plant a name; a link there that another user made is not
// followed, so a sheet written by root never lands in a file the link points to. A link of the
// writer's own, or of the folder's owner, is followed as anywhere.
TEST_F(WholeFile, ALinkAnotherUserPlantedInASharedFolderIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a link of another user's is made by root only";
    const std::string Shared = Folder + "/shared";
    fs::create_directory(Shared);
    chmod(Shared.c_str(), 01777);
    std::ofstream(Folder + "/secret") << "root's own file";
    chmod((Folder + "/secret").c_str(), 0600);
    fs::create_symlink(Folder + "/secret", Shared + "/planted.pdf");
    ASSERT_EQ(lchown((Shared + "/planted.pdf").c_str(), 65534, 65534), 0);
    try {
        WriteWholeFile(Shared + "/planted.pdf", "a sheet");
        ADD_FAILURE() << "the planted link was followed";
    } catch (const EFileWriteError& Error) {
        EXPECT_EQ(std::string(Error.what()), "Cannot write " + Shared + "/planted.pdf: Permission denied");
    }
    EXPECT_EQ(Contents(Folder + "/secret"), "root's own file");
    EXPECT_TRUE(fs::is_symlink(Shared + "/planted.pdf"));

    std::ofstream(Folder + "/mine.pdf") << "earlier";
    fs::create_symlink(Folder + "/mine.pdf", Shared + "/own.pdf");
    WriteWholeFile(Shared + "/own.pdf", "later");
    EXPECT_EQ(Contents(Folder + "/mine.pdf"), "later");
}
