// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// An adding of pictures on its own thread: what its report names of a
// dropped folder, and the program's end in the middle of it.
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "support/PictureBytes.h"
#include "support/SlowMaker.h"
#include "platform/PictureNames.h"
#include "platform/media/JpegPictureMaker.h"
#include "workshop/ImportJob.h"

using namespace zk;

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(ImportJobTest, WhatIsNoFileBelowADroppedFolderIsListedUnderNotAdded)
{
    QTemporaryDir phone, game;
    const QString s = phone.path();
    writeBytes(s + "/кот.jpg", test::picture({16, 16}, Qt::red, "JPG"));
    ASSERT_TRUE(QDir(s).mkpath("Альбом"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(s + "/канал.jpg").constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(s + "/Альбом", s + "/папка.jpg"));      // a link to a folder
    ASSERT_TRUE(QFile::link(s + "/нет-такого.jpg", s + "/обрыв.jpg"));  // a broken link
    ASSERT_TRUE(QFile::link("/dev/null", s + "/устройство.jpg"));     // a device

    JpegPictureMaker maker;
    ImportJob job(game.path(), {s}, maker, nullptr);
    QSignalSpy finished(&job, &ImportJob::finished);
    job.start();
    ASSERT_TRUE(finished.wait(60000));

    EXPECT_EQ(job.report().added, QStringList({"кот.jpg"}));
    QStringList refused;
    for (const ImportRefusal& r : job.report().refused)
        refused << QFileInfo(r.source).fileName();
    refused.sort();
    EXPECT_EQ(refused, QStringList({"канал.jpg", "обрыв.jpg", "папка.jpg", "устройство.jpg"}));
    const QString told = DescribeImport(job.report());
    EXPECT_TRUE(told.contains("Не добавлено: 4.")) << told.toStdString();
    for (const char* name : {"канал.jpg — ", "обрыв.jpg — ", "папка.jpg — ", "устройство.jpg — "})
        EXPECT_TRUE(told.contains(QString::fromUtf8(name))) << name;
}

// The program's end comes while pictures are being added: the copy's thread
// is stopped after the picture in hand and waited for before the services
// it uses go; no half picture is left.
TEST(ImportJobTest, TheProgramsEndStopsTheAddingAndWaitsForItsThread)
{
    QTemporaryDir phone, game;
    constexpr int kPictures = 40;
    QStringList sources;
    for (int i = 0; i < kPictures; ++i) {
        sources << phone.filePath(QString("%1.png").arg(i));
        writeBytes(sources.last(), test::picture({16, 16}, QColor(i * 6, 0, 0), "PNG"));
    }
    test::SlowMaker maker(std::chrono::milliseconds(250));
    auto job = std::make_unique<ImportJob>(game.path(), sources, maker, nullptr);
    QSignalSpy progress(job.get(), &ImportJob::progress);
    job->start();
    ASSERT_TRUE(progress.wait(60000));

    // As the program ends: its event loop quits.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    const bool endedAtQuit = ImportJob::waitForAll(0);
    EXPECT_TRUE(endedAtQuit) << "the adding was still running after the program's end";
    if (!endedAtQuit) {
        ASSERT_TRUE(ImportJob::stopAll(60000));
    }
    job.reset();
    const qsizetype added = ListPictures(game.path()).size();
    EXPECT_GE(added, 1);
    EXPECT_LT(added, kPictures);
    EXPECT_EQ(QDir(game.path()).entryList(QDir::Files | QDir::Hidden).filter(".zorilka").size(), 0);
}

}  // namespace
