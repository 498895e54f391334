// Encoding, building and validation of command-channel messages.
#include "platform/CommandMessage.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string_view>

using namespace tessaly;
using namespace std::literals;

namespace {

// Writes UTF-16 units as bytes, low byte first whatever the host's order, so the tests can state
// messages independently of the encoder. It adds no terminator and checks nothing, which allows
// malformed input such as lone surrogates or a missing end. The tests follow a message from the
// sender's arguments to text, from text to bytes, and back to a command. The last one covers how a
// received path is resolved against a folder.
QByteArray utf16le(std::u16string_view units)
{
    QByteArray bytes;
    for (char16_t u : units) {
        bytes.append(char(u & 0xFF));
        bytes.append(char(u >> 8));
    }
    return bytes;
}

} // namespace

TEST(CommandMessage, EncodesUtf16LittleEndianWithOneTerminator)
{
    EXPECT_EQ(EncodeCommandText(QStringLiteral("e")), QByteArray("e\0\0\0", 4));
    const QByteArray open = EncodeCommandText(QString::fromUtf16(u"o/tmp/\u0424 x"));
    // The text has nine units, as the Cyrillic letter takes one. With the terminator that makes 20
    // bytes.
    EXPECT_EQ(open.size(), (9 + 1) * 2);
    EXPECT_EQ(open, utf16le(u"o/tmp/\u0424 x\0"sv));
}

TEST(CommandMessage, SenderBuildsAbsoluteSpaceJoinedText)
{
    // Without arguments there is nothing to open, so the sender asks for the window to be raised.
    EXPECT_EQ(BuildCommandText({}, QStringLiteral("/home/u")), QStringLiteral("e"));
    EXPECT_EQ(BuildCommandText({QStringLiteral("/data/my project.tsproj")}, QStringLiteral("/home/u")),
              QStringLiteral("o/data/my project.tsproj"));
    // Each path is made absolute before joining, and the space between them is not escaped, so the
    // text alone does not show where one path ends.
    EXPECT_EQ(BuildCommandText({QStringLiteral("x"), QStringLiteral("y")}, QStringLiteral("/home/u")),
              QStringLiteral("o/home/u/x /home/u/y"));
    EXPECT_EQ(BuildCommandText({QStringLiteral("../a/./b.tsproj")}, QStringLiteral("/home/u/work")),
              QStringLiteral("o/home/u/a/b.tsproj"));
}

TEST(CommandMessage, ParsesWhatTheSenderEncodes)
{
    const QString text = BuildCommandText({QStringLiteral("dir with spaces/p.tsproj")}, QStringLiteral("/w"));
    const auto command = ParseCommandMessage(EncodeCommandText(text));
    ASSERT_TRUE(command);
    EXPECT_EQ(command->kind, FileCommandKind::Open);
    EXPECT_EQ(command->path, QStringLiteral("/w/dir with spaces/p.tsproj"));

    const auto raise = ParseCommandMessage(EncodeCommandText(QStringLiteral("e")));
    ASSERT_TRUE(raise);
    EXPECT_EQ(*raise, (FileCommand{FileCommandKind::Raise, {}}));

    // A path outside the Basic Multilingual Plane survives as a surrogate pair.
    const QString emoji = QString::fromUtf16(u"o/p/\U0001F600.tsproj");
    const auto wide = ParseCommandMessage(EncodeCommandText(emoji));
    ASSERT_TRUE(wide);
    // The pair D83D DE00 must come through whole. mid(1) drops the command letter to leave the
    // expected path.
    EXPECT_EQ(wide->path, emoji.mid(1));
}

TEST(CommandMessage, RejectsMalformedMessages)
{
    // The command letter and the terminator take two units, so limit / 2 - 2 letters fill the
    // limit exactly. One letter more, as in overLimit, exceeds it by two bytes.
    const QByteArray atLimit = EncodeCommandText(QStringLiteral("o") + QString(kMaxCommandMessageBytes / 2 - 2, QLatin1Char('a')));
    ASSERT_EQ(atLimit.size(), kMaxCommandMessageBytes);
    const QByteArray overLimit = EncodeCommandText(QStringLiteral("o") + QString(kMaxCommandMessageBytes / 2 - 1, QLatin1Char('a')));

    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    // Each message is meant to fail one check, so the reason can be compared exactly. The odd case
    // has five bytes to get past the length check, and the inner null is followed by a proper
    // terminator so that it is not reported as a missing one.
    const Case cases[] = {
        {"empty", QByteArray(), "message too short"},
        {"terminator only", QByteArray("\0\0", 2), "message too short"},
        {"odd byte count", QByteArray("e\0\0\0\0", 5), "odd byte count"},
        {"missing terminator", utf16le(u"o/tmp/a"sv), "missing terminator"},
        {"null inside the text", utf16le(u"o/tmp\0/a\0"sv), "null character before the terminator"},
        {"unknown command", utf16le(u"x/tmp/a\0"sv), "unknown command"},
        {"upper-case command", utf16le(u"O/tmp/a\0"sv), "unknown command"},
        {"open without a path", utf16le(u"o\0"sv), "open command without a path"},
        {"text after raise", utf16le(u"e/tmp/a\0"sv), "text after the raise command"},
        {"lone high surrogate", utf16le(u"o/tmp/\xD83D\0"sv), "invalid UTF-16"},
        {"lone low surrogate", utf16le(u"o/\xDE00/x\0"sv), "invalid UTF-16"},
        {"over the size limit", overLimit, "message too large"},
    };
    for (const Case& c : cases) {
        QString why;
        EXPECT_FALSE(ParseCommandMessage(c.bytes, &why)) << c.name;
        EXPECT_EQ(why, QLatin1String(c.reason)) << c.name;
    }
    // Accepting the message of exactly the limit shows that the bound is inclusive.
    EXPECT_TRUE(ParseCommandMessage(atLimit)) << "the largest allowed message";
}

TEST(CommandMessage, ReceiverResolvesAgainstItsOwnFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("real folder")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("real folder")), dir.filePath(QStringLiteral("link"))));
    // The file must exist, since the file system can resolve links only for paths that are there.
    QFile file(dir.filePath(QStringLiteral("real folder/p.tsproj")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The temporary folder may itself lie behind a link, so the expected path starts from its
    // resolved form.
    const QString canonicalBase = QFileInfo(dir.path()).canonicalFilePath();

    // An existing file is named as the file system spells it, links resolved.
    EXPECT_EQ(ResolveReceivedPath(QStringLiteral("link/./p.tsproj"), dir.path()),
              canonicalBase + QStringLiteral("/real folder/p.tsproj"));
    // A path that does not exist keeps its spelling, made absolute and clean.
    EXPECT_EQ(ResolveReceivedPath(QStringLiteral("x y"), QStringLiteral("/srv/work")), QStringLiteral("/srv/work/x y"));
    // An absolute path ignores the base folder, but its \"..\" is still removed.
    EXPECT_EQ(ResolveReceivedPath(QStringLiteral("/srv/a/../b c"), QStringLiteral("/elsewhere")),
              QStringLiteral("/srv/b c"));
}
