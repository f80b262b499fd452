#pragma once

// A stand-in for a PostgreSQL server without TLS, which notes what a client sends as it connects
// and signs nobody on: it answers a request for TLS or GSSAPI encryption with 'N', as such a server
// does, asks for the password in clear, notes it and refuses it. It listens on 127.0.0.1, or on a
// Unix socket in a folder under the server's own name (".s.PGSQL.PORT"), from its construction
// until it goes.

#include <QByteArray>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace admin_test {

class FakePostgresServer {
public:
    // What one connection sent.
    struct Seen {
        std::vector<std::string> requests;  // "SSLRequest", "GSSENCRequest", "startup", in order
        std::map<std::string, std::string> startup;  // the startup packet's parameters
        std::optional<std::string> password;
    };

    // On 127.0.0.1, at a port of its own.
    FakePostgresServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("fake server: cannot listen on 127.0.0.1");
        port_ = ntohs(address.sin_port);
        serving_ = std::thread([this] { serve(); });
    }
    // On the Unix socket of a server at that port whose sockets are in the folder.
    FakePostgresServer(const QString& socketFolder, int port) : port_(port) {
        const QByteArray path = (socketFolder + QStringLiteral("/.s.PGSQL.%1").arg(port)).toLocal8Bit();
        listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (listener_ < 0 || std::size_t(path.size()) >= sizeof address.sun_path)
            throw std::runtime_error("fake server: cannot make the socket");
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 8) != 0)
            throw std::runtime_error("fake server: cannot listen on the socket");
        serving_ = std::thread([this] { serve(); });
    }
    ~FakePostgresServer() {
        stopping_ = true;
        serving_.join();
        ::close(listener_);
    }
    FakePostgresServer(const FakePostgresServer&) = delete;
    FakePostgresServer& operator=(const FakePostgresServer&) = delete;

    int port() const { return port_; }
    // Every connection so far, in the order they came.
    std::vector<Seen> seen() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    static constexpr int kSslRequest = 80877103;
    static constexpr int kGssEncRequest = 80877104;
    static constexpr int kProtocol3 = 196608;

    void serve() {
        while (!stopping_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0)
                continue;
            Seen seen;
            talk(client, seen);
            ::close(client);
            const std::lock_guard<std::mutex> lock(mutex_);
            seen_.push_back(seen);
        }
    }

    // Reads exactly `size` bytes, waiting at most a few seconds for each part.
    static bool readAll(int socket, char* into, std::size_t size) {
        while (size > 0) {
            pollfd waiting{socket, POLLIN, 0};
            if (::poll(&waiting, 1, 5000) <= 0)
                return false;
            const ssize_t got = ::read(socket, into, size);
            if (got <= 0)
                return false;
            into += got;
            size -= std::size_t(got);
        }
        return true;
    }
    static int readInt(const char* from) {
        std::uint32_t value = 0;
        std::memcpy(&value, from, 4);
        return int(ntohl(value));
    }
    static void send(int socket, char type, const std::string& body) {
        std::string message(1, type);
        const std::uint32_t length = htonl(std::uint32_t(body.size() + 4));
        message.append(reinterpret_cast<const char*>(&length), 4);
        message += body;
        (void)!::write(socket, message.data(), message.size());
    }

    void talk(int client, Seen& seen) {
        char header[8];
        while (readAll(client, header, sizeof header)) {
            const int length = readInt(header);
            const int code = readInt(header + 4);
            if (length < 8 || length > 10000)
                return;
            std::string rest(std::size_t(length - 8), '\0');
            if (!readAll(client, rest.data(), rest.size()))
                return;
            if (code == kSslRequest || code == kGssEncRequest) {
                seen.requests.push_back(code == kSslRequest ? "SSLRequest" : "GSSENCRequest");
                (void)!::write(client, "N", 1);
                continue;
            }
            if (code != kProtocol3)
                return;
            seen.requests.push_back("startup");
            for (std::size_t at = 0; at < rest.size() && rest[at] != '\0';) {
                const std::string name(rest.c_str() + at);
                at += name.size() + 1;
                const std::string value(at < rest.size() ? rest.c_str() + at : "");
                at += value.size() + 1;
                seen.startup[name] = value;
            }
            const std::uint32_t cleartext = htonl(3);
            send(client, 'R', std::string(reinterpret_cast<const char*>(&cleartext), 4));
            char type = 0;
            char size[4];
            if (readAll(client, &type, 1) && type == 'p' && readAll(client, size, sizeof size)) {
                std::string password(std::size_t(std::max(readInt(size) - 4, 0)), '\0');
                if (readAll(client, password.data(), password.size()))
                    seen.password = password.c_str();
            }
            using namespace std::string_literals;
            send(client, 'E', "SFATAL\0VFATAL\0C28P01\0Mpassword authentication failed\0\0"s);
            return;
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread serving_;
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
};

}  // namespace admin_test
