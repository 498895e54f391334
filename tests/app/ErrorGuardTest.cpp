// The application-wide error handler: an exception from a handler is logged
// and turned into "not handled" instead of ending the application.
#include "app/ErrorGuard.h"
#include "document/ProgrammingError.h"

#include <QEvent>
#include <QObject>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Global because qInstallMessageHandler takes a plain function pointer, which cannot carry state
// of its own.
QStringList g_messages;

void capture(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Messages of other levels are dropped, so the counts in the tests cover critical ones only.
    if (type == QtCriticalMsg)
        g_messages.append(message);
}

// Installs the handler for one test and restores the previous one in the destructor, which also
// runs when an ASSERT leaves the test early.
struct Capture {
    Capture() { g_messages.clear(); previous = qInstallMessageHandler(capture); }
    ~Capture() { qInstallMessageHandler(previous); }
    QtMessageHandler previous;
};

} // namespace

// Both results are tried, since a guard that returned a constant would pass with just one.
TEST(ErrorGuard, PassesResultThroughWhenNothingIsThrown)
{
    Capture capture;
    QObject receiver;
    QEvent event(QEvent::User);
    EXPECT_TRUE(DeliverGuarded([] { return true; }, &receiver, &event));
    EXPECT_FALSE(DeliverGuarded([] { return false; }, &receiver, &event));
    EXPECT_TRUE(g_messages.isEmpty());
}

TEST(ErrorGuard, LogsExceptionsAndReportsNotHandled)
{
    Capture capture;
    QObject receiver;
    receiver.setObjectName(QStringLiteral("FramesDisplay"));
    QEvent event(QEvent::MouseButtonPress);

    // Index 7 of 3 items gives the text "outside 0..2". The `return true` is not reached, so the
    // false comes from the guard.
    EXPECT_FALSE(DeliverGuarded([]() -> bool { checkIndex(7, 3, "frame"); return true; }, &receiver, &event));
    // An int is not a std::exception, so it has no text to log and is reported as an unknown type.
    EXPECT_FALSE(DeliverGuarded([]() -> bool { throw 42; }, &receiver, &event));

    // Stops the test on a wrong count, because the lines below index the list.
    ASSERT_EQ(g_messages.size(), 2);
    EXPECT_TRUE(g_messages[0].contains(QStringLiteral("frame: index 7 outside 0..2")));
    EXPECT_TRUE(g_messages[0].contains(QStringLiteral("FramesDisplay")));
    EXPECT_TRUE(g_messages[1].contains(QStringLiteral("unknown type")));
}
