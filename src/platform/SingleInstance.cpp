// Start-role decision with path-keyed and guard lock files.
#include "platform/SingleInstance.h"

#include "platform/CommandChannel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QtGlobal>

namespace tessaly {

namespace {

std::unique_ptr<QLockFile> makeLock(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path);
    // Staleness is decided only by whether the owning process still lives;
    // the age rule would let a second instance steal the lock of a first one
    // that has simply run for a while.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

SingleInstance::SingleInstance(QString runtimeFolder, QString executablePath)
    : m_runtimeFolder(std::move(runtimeFolder))
    , m_executablePath(std::move(executablePath))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultRuntimeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString SingleInstance::socketPath() const
{
    return QDir(m_runtimeFolder).filePath(QStringLiteral("QV_Pagelyn_FileCommand"));
}

QString SingleInstance::pathLockFile() const
{
    const QByteArray hash = QCryptographicHash::hash(m_executablePath.toUtf8(), QCryptographicHash::Sha256);
    return QDir(m_runtimeFolder).filePath(
        QStringLiteral("tessaly-%1.lock").arg(QString::fromLatin1(hash.toHex().left(16))));
}

QString SingleInstance::guardLockFile() const
{
    return QDir(m_runtimeFolder).filePath(QStringLiteral("one_rvk.lock"));
}

StartRole SingleInstance::start()
{
    if (m_started)
        return m_role;
    m_started = true;

    if (m_runtimeFolder.isEmpty() || !QFileInfo(m_runtimeFolder).isDir()) {
        qWarning("No private runtime folder; running without the single-instance channel");
        return m_role = StartRole::Standalone;
    }

    m_pathLock = makeLock(pathLockFile());
    if (!m_pathLock->tryLock(0)) {
        if (m_pathLock->error() == QLockFile::LockFailedError)
            return m_role = StartRole::SameExecutableRunning;
        // Cannot tell; going on is better than refusing to start.
        qWarning("Cannot create %s; same-executable detection is off", qPrintable(pathLockFile()));
        m_pathLock.reset();
    }

    m_guardLock = makeLock(guardLockFile());
    if (!m_guardLock->tryLock(0)) {
        const bool held = m_guardLock->error() == QLockFile::LockFailedError;
        m_guardLock.reset();
        if (held) {
            // A sender keeps no lock, so that a later start of this same path
            // is not mistaken for a second start of a running editor.
            m_pathLock.reset();
            return m_role = StartRole::OtherPathRunning;
        }
        qWarning("Cannot create %s; running without the single-instance channel", qPrintable(guardLockFile()));
        return m_role = StartRole::Standalone;
    }

    m_server = std::make_unique<CommandServer>();
    if (!m_server->listen(socketPath())) {
        qWarning("Cannot listen at %s: %s", qPrintable(socketPath()), qPrintable(m_server->errorString()));
        m_server.reset();
    }
    return m_role = StartRole::FirstInstance;
}

bool SingleInstance::send(const QByteArray& message, int timeoutMs) const
{
    return SendCommandMessage(socketPath(), message, timeoutMs);
}

} // namespace tessaly
