#pragma once

// For the transports' own files only: Asio is slow to compile.

#include <chrono>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include "engine/core/guard.h"

namespace Zentho::Network {

/// How long reading rests when the main thread is behind.
inline constexpr std::chrono::milliseconds kBacklogPause{5};

/// The one thread on which all of a transport's socket work happens, so that none of it needs a lock of its own.
/// Work that is still waiting when it is destroyed is dropped.
class IoThread {
public:
    ~IoThread() { context.stop(); }

    boost::asio::io_context context;

private:
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> mWork{context.get_executor()};
    std::jthread mThread{[this] {
        while (!Engine::Guarded([this] { context.run(); })) continue;
    }};
};

}  // namespace Zentho::Network
