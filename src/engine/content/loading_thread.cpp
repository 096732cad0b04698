/*
 * Runs jobs one after another on a single thread, which the first Add starts. The thread leaves a
 * job at the front of the queue while its work runs without the lock, and removes it once its
 * finish is posted to the frame loop. mChanged wakes both the thread and whoever waits for an
 * empty queue.
 */
#include "engine/content/loading_thread.h"

#include <condition_variable>
#include <deque>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/guard.h"
#include "engine/core/immortal.h"
#include "engine/scene/frame_loop.h"

namespace Engine {
namespace {

struct Job {
    std::function<void()> work;
    std::function<void()> finish;
};

class Worker {
public:
    Worker() { FrameLoop::At(Stage::Shutdown).Add(this, &Worker::Stop); }

    void Add(Job job) {
        const std::scoped_lock lock(mLock);
        BackgroundWork::Begin();
        mJobs.push_back(std::move(job));
        if (!mThread.joinable()) mThread = std::thread(&Worker::Work, this);
        mChanged.notify_all();
    }

    void WaitUntilIdle() {
        std::unique_lock lock(mLock);
        mChanged.wait(lock, [this] { return mJobs.empty(); });
    }

private:
    void Work() {
        std::unique_lock lock(mLock);
        while (true) {
            mChanged.wait(lock, [this] { return mStopping || !mJobs.empty(); });
            if (mStopping) return;
            Job job = std::move(mJobs.front());
            lock.unlock();
            Guarded(job.work);
            // Posted before the job leaves the queue, so that an empty queue means every finish
            // has been posted. The whole job moves along, which keeps the captures of `work` from
            // being destroyed here.
            FrameLoop::Post([done = std::move(job)] { done.finish(); });
            lock.lock();
            mJobs.pop_front();
            BackgroundWork::End();
            mChanged.notify_all();
        }
    }

    void Stop() {
        if (!mThread.joinable()) return;
        {
            const std::scoped_lock lock(mLock);
            mStopping = true;
            mChanged.notify_all();
        }
        mThread.join();
        // The thread has ended, so no lock is needed. Each dropped job still owes the End for its
        // Begin in Add.
        for (size_t dropped = mJobs.size(); dropped > 0; --dropped) BackgroundWork::End();
        mJobs.clear();
        mStopping = false;
    }

    std::thread mThread;
    std::condition_variable mChanged;
    /// Guards the two below.
    std::mutex mLock;
    /// The job at work keeps its place at the front.
    std::deque<Job> mJobs;
    bool mStopping = false;
};

}  // namespace

void LoadingThread::Run(std::function<void()> work, std::function<void()> finish) {
    Immortal<Worker>().Add({std::move(work), std::move(finish)});
}

void LoadingThread::WaitUntilIdle() {
    Immortal<Worker>().WaitUntilIdle();
}

}  // namespace Engine
