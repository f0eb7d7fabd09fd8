// SPDX-FileCopyrightText: 2026 The Burnwick developers
// SPDX-License-Identifier: MIT
#include "support/ScriptedServer.h"

#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace burnwick::test {

namespace {

using Ending = ScriptedAnswer::Ending;

const QByteArray lineEnd = "\r\n";

QByteArray headOf(const ScriptedAnswer &answer) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Scripted" + lineEnd;
    const bool measured = answer.ending != Ending::endless && answer.ending != Ending::trickle;
    if (measured)
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + lineEnd;
    for (const auto &[name, value] : answer.headers)
        head += name + ": " + value + lineEnd;
    return head + lineEnd;
}

void repeatAsTaken(QTcpSocket *socket, const QByteArray &body) {
    const auto fill = [socket, body] {
        constexpr qint64 ahead = 1 << 16;
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < ahead)
            socket->write(body);
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, fill);
    fill();
}

void repeatSlowly(QTcpSocket *socket, const QByteArray &body) {
    auto *const timer = new QTimer(socket);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, body] { socket->write(body); });
    timer->start(std::chrono::milliseconds(5));
}

/// Removes the first complete request from the bytes and returns it.
std::optional<RecordedRequest> takeRequest(QByteArray &bytes) {
    const auto headEnd = bytes.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    RecordedRequest request;
    const auto lines = bytes.left(headEnd).split('\n');
    const auto start = lines.first().trimmed().split(' ');
    request.method = start.value(0);
    request.target = start.value(1);
    for (const QByteArray &line : lines.mid(1)) {
        const auto colon = line.indexOf(':');
        request.headers.emplace_back(line.left(colon), line.mid(colon + 1).trimmed());
    }
    const auto bodyStart = headEnd + 4;
    const auto bodySize = request.header("Content-Length").toLongLong();
    if (bytes.size() < bodyStart + bodySize)
        return std::nullopt;
    request.body = bytes.mid(bodyStart, bodySize);
    bytes.remove(0, bodyStart + bodySize);
    return request;
}

// Self-signed, for localhost alone. They protect nothing and are valid until 2125.
constexpr auto certificatePem = R"(-----BEGIN CERTIFICATE-----
MIIBdzCCAR2gAwIBAgIBATAKBggqhkjOPQQDAjAfMR0wGwYDVQQDDBRCdXJud2lj
ayB0ZXN0IHNlcnZlcjAgFw0yNTAxMDEwMDAwMDBaGA8yMTI1MDEwMTAwMDAwMFow
HzEdMBsGA1UEAwwUQnVybndpY2sgdGVzdCBzZXJ2ZXIwWTATBgcqhkjOPQIBBggq
hkjOPQMBBwNCAAToIPun4ilOBLbNptt96zgeD2DLLAN7lXFLqLIPJLSArwUJ/b6t
7tGA3Q6NhTDyWuXlcvQBb7CZ2xJxjx832L2Oo0gwRjAPBgNVHRMBAf8EBTADAQH/
MBQGA1UdEQQNMAuCCWxvY2FsaG9zdDAdBgNVHQ4EFgQUj6PNUOpRhfJxh+l5XEhm
ZwyNli8wCgYIKoZIzj0EAwIDSAAwRQIhAPPnULM9bKU6q9yfewY3aokIb4cd4gDz
eC43kklSaRJEAiAh+gnr6WAl1Ck6he3klW1DNE2U6CZ4F2iDjVpIDSCXaQ==
-----END CERTIFICATE-----
)";
constexpr auto keyPem = R"(-----BEGIN EC PRIVATE KEY-----
MHcCAQEEIPJzmvWl+z37BZF+u5rAZ7tQwTQM9xBhYCNFbb7g7SxpoAoGCCqGSM49
AwEHoUQDQgAE6CD7p+IpTgS2zabbfes4Hg9gyywDe5VxS6iyDyS0gK8FCf2+re7R
gN0OjYUw8lrl5XL0AW+wmdsScY8fN9i9jg==
-----END EC PRIVATE KEY-----
)";

std::unique_ptr<QTcpServer> makeServer(ScriptedServer::Transport transport) {
    if (transport == ScriptedServer::Transport::plain)
        return std::make_unique<QTcpServer>();
    auto configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(ScriptedServer::certificate());
    configuration.setPrivateKey(QSslKey(QByteArray(keyPem), QSsl::Ec));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(configuration);
    return server;
}

} // namespace

ScriptedAnswer held(ScriptedAnswer answer) {
    answer.held = true;
    return answer;
}

QByteArray RecordedRequest::header(const QByteArray &name) const {
    const auto found = std::ranges::find_if(headers, [&name](const auto &header) {
        return header.first.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == headers.end() ? QByteArray() : found->second;
}

ScriptedServer::ScriptedServer(Transport transport)
    : m_transport(transport)
    , m_server(makeServer(transport)) {
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &ScriptedServer::accept);
    if (!m_server->listen(QHostAddress::LocalHost))
        throw std::runtime_error("no port on the loopback interface");
}

ScriptedServer::~ScriptedServer() {
    // Its connections still signal their ends to this object.
    m_server.reset();
}

QSslCertificate ScriptedServer::certificate() {
    return QSslCertificate(QByteArray(certificatePem));
}

QUrl ScriptedServer::url(const QString &path) const {
    QUrl url;
    url.setScheme(m_transport == Transport::plain ? QStringLiteral("http") : QStringLiteral("https"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_server->serverPort());
    url.setPath(path);
    return url;
}

void ScriptedServer::script(const QByteArray &target, std::vector<ScriptedAnswer> answers) {
    m_script[target] = std::move(answers);
}

void ScriptedServer::release() {
    m_released = true;
    for (const auto &[socket, answerToGive] : std::exchange(m_held, {})) {
        if (socket)
            answer(socket, answerToGive);
    }
}

void ScriptedServer::endConnections() {
    const auto sockets = m_unread; // the ends erase from the original
    for (const auto &[socket, bytes] : sockets)
        socket->disconnectFromHost();
}

std::vector<RecordedRequest> ScriptedServer::requestsFor(const QByteArray &target) const {
    std::vector<RecordedRequest> found;
    std::ranges::copy_if(m_requests, std::back_inserter(found),
                         [&target](const RecordedRequest &request) { return request.target == target; });
    return found;
}

void ScriptedServer::accept() {
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        ++m_connectionCount;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_unread.erase(socket);
            socket->deleteLater();
        });
        read(socket);
    }
}

void ScriptedServer::read(QTcpSocket *socket) {
    QByteArray &unread = m_unread[socket];
    unread += socket->readAll();
    std::vector<RecordedRequest> arrived;
    while (auto request = takeRequest(unread))
        arrived.push_back(*std::move(request));
    // An answer may end the connection, which erases the unread bytes.
    for (const RecordedRequest &request : arrived) {
        m_requests.push_back(request);
        const ScriptedAnswer next = nextAnswerFor(request.target);
        if (next.held && !m_released)
            m_held.emplace_back(socket, next);
        else
            answer(socket, next);
    }
}

ScriptedAnswer ScriptedServer::nextAnswerFor(const QByteArray &target) {
    const auto found = m_script.find(target);
    if (found == m_script.end() || found->second.empty())
        return {404, {}, {}};
    auto &answers = found->second;
    ScriptedAnswer next = answers.front();
    if (answers.size() > 1)
        answers.erase(answers.begin());
    return next;
}

void ScriptedServer::answer(QTcpSocket *socket, const ScriptedAnswer &answer) {
    switch (answer.ending) {
    case Ending::complete:
        socket->write(headOf(answer) + answer.body);
        return;
    case Ending::cut:
        socket->write(headOf(answer) + answer.body.left(answer.body.size() / 2));
        socket->disconnectFromHost();
        return;
    case Ending::stall:
        socket->write(headOf(answer));
        return;
    case Ending::trickle:
        socket->write(headOf(answer));
        return repeatSlowly(socket, answer.body);
    case Ending::endless:
        socket->write(headOf(answer));
        return repeatAsTaken(socket, answer.body);
    case Ending::silence:
        return;
    case Ending::hangUp:
        return socket->disconnectFromHost();
    case Ending::raw:
        socket->write(answer.body);
        return;
    }
}

} // namespace burnwick::test
