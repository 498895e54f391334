// One editor per user session. At start this decides which of three roles
// the process takes:
//  - the first instance: it holds the guard lock and serves the command
//    channel for the rest of its life;
//  - a second start of the same executable (its path lock is held by a live
//    process): it asks the running window to come to the front and exits;
//  - a start of a copy at another path while an instance runs: it sends its
//    command line to the running instance and exits.
// All files live in the user's private runtime folder: the path lock
// "tessaly-<hash of the executable path>.lock", the guard lock "one_rvk.lock"
// and the socket "QV_Pagelyn_FileCommand". Locks of a crashed process are
// detected as stale (its PID is gone) and taken over, and the socket file it
// left is replaced, so leftovers never block a start.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QLockFile;

namespace tessaly {

class CommandServer;

enum class StartRole {
    FirstInstance,         // runs the editor; server() serves commands when listening worked
    SameExecutableRunning, // send "e" and exit
    OtherPathRunning,      // send the command line and exit
    Standalone,            // no usable runtime folder: run the editor without the channel
};

class SingleInstance {
public:
    SingleInstance(QString runtimeFolder, QString executablePath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Decides the role once; as the first instance also starts listening.
    StartRole start();
    StartRole role() const { return m_role; }

    // The command server of the first instance; null in every other role and
    // when listening failed (the editor then runs without the channel).
    CommandServer* server() const { return m_server.get(); }

    // Hands one message to the running instance (roles SameExecutableRunning
    // and OtherPathRunning).
    bool send(const QByteArray& message, int timeoutMs = 5000) const;

    QString socketPath() const;
    QString pathLockFile() const;
    QString guardLockFile() const;

    // The user's runtime folder (XDG_RUNTIME_DIR, private to the user).
    static QString defaultRuntimeFolder();

private:
    QString m_runtimeFolder;
    QString m_executablePath;
    StartRole m_role = StartRole::Standalone;
    bool m_started = false;
    std::unique_ptr<QLockFile> m_pathLock;
    std::unique_ptr<QLockFile> m_guardLock;
    std::unique_ptr<CommandServer> m_server;
};

} // namespace tessaly
