// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/OneCopy.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>

namespace zk {

namespace {
constexpr char kRequest[] = "front ";
constexpr char kAnswer[] = "ok\n";
// A running copy answers within this, unless a blocking step of a game holds it.
constexpr int kAnswerMs = 5000;
// How long a lock whose holder does not listen is given before it is taken over.
constexpr int kListenerMs = 1000;
// The longest request line read; a token is far shorter.
constexpr qint64 kMaxRequest = 64 * 1024;
}  // namespace

OneCopy::OneCopy(const QString& programFolder, QObject* parent) : QObject(parent), lock_(programFolder) {}

OneCopy::~OneCopy()
{
    if (server_)
        server_->close();
}

OneCopy::Start OneCopy::claim()
{
    if (lock_.tryTake()) {
        listen();
        return Start::First;
    }
    if (lock_.mayRun())
        return Start::First;
    const QDeadlineTimer deadline(kListenerMs);
    for (;;) {
        answer_ = askToFront(lock_.socketPath(), kAnswerMs);
        if (answer_ != Answer::NobodyThere)
            return Start::Second;
        if (lock_.tryTake()) {
            listen();
            return Start::First;
        }
        if (deadline.hasExpired())
            break;
        QThread::msleep(50);
    }
    if (!lock_.takeOver())
        return Start::Second;
    listen();
    return Start::First;
}

void OneCopy::listen()
{
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // The socket of a copy that is gone may still be there; the lock says
    // no running copy listens on it.
    QLocalServer::removeServer(lock_.socketPath());
    if (!server_->listen(lock_.socketPath()))
        return;  // a second start then takes over the lock: no worse than without
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (!socket->canReadLine())
                    return;
                // A request is one line, however long the token it carries.
                const QByteArray line = socket->readLine(kMaxRequest).trimmed();
                if (line.startsWith(QByteArray(kRequest).trimmed())) {
                    emit frontRequested(line.mid(sizeof(kRequest) - 1).trimmed());
                    socket->write(kAnswer);
                    socket->flush();
                }
                socket->disconnectFromServer();
            });
        }
    });
}

OneCopy::Answer OneCopy::askToFront(const QString& socketPath, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return Answer::NobodyThere;
    const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    socket.write(QByteArray(kRequest) + token + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return Answer::Busy;
    const QDeadlineTimer deadline(timeoutMs);
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return Answer::Busy;
    }
    return socket.readLine() == kAnswer ? Answer::CameToFront : Answer::Busy;
}

void OneCopy::bringToFront(QWidget& window, const QByteArray& activationToken)
{
    // A Wayland compositor lets a window take the focus with the token of
    // the start the user just made.
    if (!activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken);
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace zk
