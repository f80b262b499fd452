#pragma once

// A network link slower than loopback, for a benchmark to run as a workstation on an office
// network would: a pass-through TCP proxy on 127.0.0.1 that holds every chunk of bytes, in each
// direction, for a fixed time before it passes it on, in order. A round trip through it takes
// twice that time more than one without it. It listens from its construction and stops, closing
// every connection through it, when it goes. It counts the round trips made through it: each
// time a client speaks after the server answered it (a request whose bytes come in several
// chunks counts once). Header-only.
//
//     bench::DelayedLink link(settings.host, settings.port, std::chrono::microseconds(250));
//     db::ConnectionSettings slow = settings;
//     slow.host = QStringLiteral("127.0.0.1");
//     slow.port = QString::number(link.port());

#include <QString>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace bench {

class DelayedLink {
public:
    using Clock = std::chrono::steady_clock;

    // The server's port as its settings give it; PostgreSQL's own when they give none.
    DelayedLink(const QString& host, const QString& port, std::chrono::microseconds oneWay)
        : host_(host.toStdString()), port_(port.isEmpty() ? "5432" : port.toStdString()), delay_(oneWay) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("delayed link: cannot listen on 127.0.0.1");
        listenPort_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { acceptConnections(); });
    }

    ~DelayedLink() {
        stopping_ = true;
        acceptor_.join();
        ::close(listener_);
        std::lock_guard<std::mutex> guard(pipesMutex_);
        for (const auto& pipe : pipes_)
            pipe->stop();
        for (const auto& pipe : pipes_)
            pipe->join();
        for (const int socket : sockets_)
            ::close(socket);
    }

    DelayedLink(const DelayedLink&) = delete;
    DelayedLink& operator=(const DelayedLink&) = delete;

    int port() const { return listenPort_; }
    // The round trips made through the link so far, by every connection.
    long roundTrips() const { return roundTrips_; }

private:
    // One direction of one connection: a reader that stamps each chunk with the moment it may
    // go on, and a writer that sends it then.
    class Pipe {
    public:
        // heard: called as each chunk comes in, before it goes on.
        Pipe(int from, int to, std::chrono::microseconds delay, std::function<void()> heard)
            : from_(from), to_(to), delay_(delay), heard_(std::move(heard)) {
            reader_ = std::thread([this] { read(); });
            writer_ = std::thread([this] { write(); });
        }
        void stop() {
            ::shutdown(from_, SHUT_RDWR);
            ::shutdown(to_, SHUT_RDWR);
        }
        void join() {
            reader_.join();
            writer_.join();
        }

    private:
        struct Chunk {
            Clock::time_point due;
            std::string bytes;  // empty: the other side closed
        };
        void read() {
            char buffer[65536];
            for (;;) {
                const ssize_t got = ::recv(from_, buffer, sizeof buffer, 0);
                if (got > 0)
                    heard_();
                Chunk chunk{Clock::now() + delay_, got > 0 ? std::string(buffer, std::size_t(got)) : std::string()};
                {
                    std::lock_guard<std::mutex> guard(mutex_);
                    queue_.push_back(std::move(chunk));
                }
                ready_.notify_one();
                if (got <= 0)
                    return;
            }
        }
        void write() {
            for (;;) {
                Chunk chunk;
                {
                    std::unique_lock<std::mutex> lock(mutex_);
                    ready_.wait(lock, [this] { return !queue_.empty(); });
                    chunk = std::move(queue_.front());
                    queue_.pop_front();
                }
                std::this_thread::sleep_until(chunk.due);
                if (chunk.bytes.empty()) {
                    ::shutdown(to_, SHUT_WR);
                    return;
                }
                for (std::size_t sent = 0; sent < chunk.bytes.size();) {
                    const ssize_t put = ::send(to_, chunk.bytes.data() + sent, chunk.bytes.size() - sent, MSG_NOSIGNAL);
                    if (put <= 0) {
                        ::shutdown(from_, SHUT_RD);
                        return;
                    }
                    sent += std::size_t(put);
                }
            }
        }

        int from_;
        int to_;
        std::chrono::microseconds delay_;
        std::function<void()> heard_;
        std::mutex mutex_;
        std::condition_variable ready_;
        std::deque<Chunk> queue_;
        std::thread reader_;
        std::thread writer_;
    };

    int connectToTarget() const {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host_.c_str(), port_.c_str(), &hints, &found) != 0)
            return -1;
        int target = -1;
        for (addrinfo* candidate = found; candidate && target < 0; candidate = candidate->ai_next) {
            target = ::socket(candidate->ai_family, candidate->ai_socktype, candidate->ai_protocol);
            if (target >= 0 && ::connect(target, candidate->ai_addr, candidate->ai_addrlen) != 0) {
                ::close(target);
                target = -1;
            }
        }
        ::freeaddrinfo(found);
        return target;
    }

    static void sendAtOnce(int socket) {
        const int on = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }

    void acceptConnections() {
        while (!stopping_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0)
                continue;
            const int target = connectToTarget();
            if (target < 0) {
                ::close(client);
                continue;
            }
            sendAtOnce(client);
            sendAtOnce(target);
            std::lock_guard<std::mutex> guard(pipesMutex_);
            // The server has had its say before the client first speaks.
            auto answered = std::make_shared<std::atomic<bool>>(true);
            pipes_.push_back(std::make_unique<Pipe>(client, target, delay_, [this, answered] {
                if (answered->exchange(false))
                    ++roundTrips_;
            }));
            pipes_.push_back(std::make_unique<Pipe>(target, client, delay_, [answered] { *answered = true; }));
            sockets_.push_back(client);
            sockets_.push_back(target);
        }
    }

    std::string host_;
    std::string port_;
    std::chrono::microseconds delay_;
    int listener_ = -1;
    int listenPort_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<long> roundTrips_ = 0;
    std::thread acceptor_;
    std::mutex pipesMutex_;
    std::vector<int> sockets_;  // closed once every pipe has ended
    std::vector<std::unique_ptr<Pipe>> pipes_;
};

}  // namespace bench
