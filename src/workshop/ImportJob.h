// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One adding of pictures to a game folder, on a thread of its own: the
// dropped files are expanded, planned and copied there (RunImport), the
// cancel flag is read between files in every phase, and progress and the
// report come back on the owner's thread. Nothing here waits for the thread:
// cancel() only asks it to stop, and a job destroyed while its thread runs
// cancels it and lets it end by itself, within one file's work.
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/PictureKeeper.h"
#include "platform/PictureMaker.h"
#include "workshop/PictureImport.h"

namespace zk {

class ImportJob : public QObject {
    Q_OBJECT
public:
    // `maker` and `keeper` (may be null) must outlive the thread: services of
    // the program, not of a window.
    ImportJob(QString folder, QStringList dropped, const PictureMaker& maker, const PictureKeeper* keeper,
              QObject* parent = nullptr);
    // Cancels a running thread; never waits for it.
    ~ImportJob() override;

    // Starts the thread; once only.
    void start();
    // Asks the thread to stop after the file in hand; finished() still comes.
    void cancel();
    bool running() const { return running_; }
    // The report, once finished() came.
    const ImportReport& report() const { return report_; }

    // Cancels every job's thread still running and waits up to `ms` for
    // them to end: for the program's end and for tests. True when none runs.
    static bool stopAll(int ms);
    // Waits up to `ms` for every job's thread to end, cancelling none.
    static bool waitForAll(int ms);

signals:
    // `done` of `total` planned pictures copied or refused.
    void progress(int done, int total);
    void finished();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    QString folder_;
    QStringList dropped_;
    const PictureMaker& maker_;
    const PictureKeeper* keeper_;
    ImportReport report_;
    bool running_ = false;
};

}  // namespace zk
