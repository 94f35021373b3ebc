// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/ImportJob.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QPointer>
#include <QWaitCondition>

#include <atomic>
#include <thread>

namespace zk {

namespace {

// More dropped files than this are not even looked at; a folder takes
// 10,000 pictures at most anyway.
constexpr int kMaxDroppedFiles = 100000;

// The threads of every job, so that the program's end stops them before
// the services they use go.
struct RunningImports {
    QMutex mutex;
    QWaitCondition ended;
    // One pointer per running thread's cancel flag. Each flag lives in a Shared that the thread
    // holds its own copy of, so the pointer stays valid until the thread removes it.
    QList<std::atomic<bool>*> cancels;
};

RunningImports& runningImports()
{
    // Function-local static: built on the first call and shared by every job.
    static RunningImports r;
    return r;
}

}  // namespace

// The thread keeps its own copy of this, so it outlives the job. The thread reaches the job only
// through owner, under mutex.
struct ImportJob::Shared {
    std::atomic<bool> cancel{false};
    QMutex mutex;
    ImportJob* owner = nullptr;  // cleared when the job goes; guarded by mutex

    // Runs `call` on the owner's thread, if the owner is still there.
    template <typename F>
    void post(F call)
    {
        // The destructor clears owner under this same lock, so no call is queued once owner is
        // null.
        QMutexLocker lock(&mutex);
        if (owner)
            QMetaObject::invokeMethod(owner, std::move(call), Qt::QueuedConnection);
    }
};

ImportJob::ImportJob(QString folder, QStringList dropped, const PictureMaker& maker, const PictureKeeper* keeper,
                     QObject* parent)
    : QObject(parent), shared_(std::make_shared<Shared>()), folder_(std::move(folder)), dropped_(std::move(dropped)),
      maker_(maker), keeper_(keeper)
{
    shared_->owner = this;
}

ImportJob::~ImportJob()
{
    cancel();
    // Queued calls that run after this find owner null and do nothing.
    QMutexLocker lock(&shared_->mutex);
    shared_->owner = nullptr;
}

void ImportJob::cancel() { shared_->cancel.store(true); }

void ImportJob::start()
{
    if (running_)
        return;
    running_ = true;
    // Runs once per program. It hooks aboutToQuit to stopAll(5000) only if an application object
    // exists at the first start().
    static const bool stopsAtQuit = [] {
        if (QCoreApplication::instance())
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { stopAll(5000); });
        return true;
    }();
    Q_UNUSED(stopsAtQuit);
    {
        RunningImports& r = runningImports();
        QMutexLocker lock(&r.mutex);
        // Registered before the thread exists, so stopAll() never misses it.
        r.cancels << &shared_->cancel;
    }
    // Copies the inputs and the shared state. The maker is taken by pointer, so the caller's
    // PictureMaker must outlive the thread.
    std::thread([shared = shared_, folder = folder_, dropped = dropped_, maker = &maker_, keeper = keeper_] {
        const DroppedFiles files = ExpandDropped(dropped, kMaxDroppedFiles, &shared->cancel);
        ImportReport report = RunImport(
            folder, files.files, *maker,
            [&shared](int done, int total) {
                shared->post([done, total, s = shared.get()] {
                    if (s->owner)
                        emit s->owner->progress(done, total);
                });
            },
            &shared->cancel, 10000, keeper);
        // Files skipped while expanding folders are listed before the plan's own refusals.
        report.refused = files.skipped + report.refused;
        report.cancelled = report.cancelled || files.cancelled;
        shared->post([report, s = shared.get()] {
            if (!s->owner)
                return;
            s->owner->report_ = report;
            s->owner->running_ = false;
            emit s->owner->finished();
        });
        // The flag is removed only after finished() has been queued, so waitForAll() returning
        // true means every report is on its way.
        RunningImports& r = runningImports();
        QMutexLocker lock(&r.mutex);
        r.cancels.removeOne(&shared->cancel);
        r.ended.wakeAll();
    }).detach();
}

bool ImportJob::waitForAll(int ms)
{
    RunningImports& r = runningImports();
    // Fixed once, so repeated wake-ups never stretch the total wait past `ms`.
    const QDeadlineTimer deadline(ms);
    QMutexLocker lock(&r.mutex);
    while (!r.cancels.isEmpty())
        if (!r.ended.wait(&r.mutex, deadline))
            return r.cancels.isEmpty();
    return true;
}

bool ImportJob::stopAll(int ms)
{
    {
        RunningImports& r = runningImports();
        QMutexLocker lock(&r.mutex);
        for (std::atomic<bool>* cancel : r.cancels)
            cancel->store(true);
    }
    return waitForAll(ms);
}

}  // namespace zk
