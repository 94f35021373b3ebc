#pragma once
// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The fixture of the workshop tests (WorkshopTest.cpp, and WorkshopTestLinux.cpp
// for what only a POSIX file system has): picture bytes, stand-ins for the
// pixel work and the picture store, and a trash of their own.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "platform/PictureKeeper.h"
#include "platform/PictureMaker.h"

namespace {

const QByteArray kJpegA("\xFF\xD8\xFF\xE0 photo A", 13);
const QByteArray kJpegB("\xFF\xD8\xFF\xE0 photo B, longer", 21);
const QByteArray kPng("\x89PNG\r\n\x1A\n png", 12);
const QByteArray kGif("GIF89a gif");
const QByteArray kBmp("BM bitmap");
const QByteArray kConverted("\xFF\xD8\xFF converted");
const QByteArray kDrawn("\xFF\xD8\xFF drawn back");

// Stands for the pixel work: a PNG or GIF becomes kConverted, a source whose
// name holds "broken" cannot be decoded.
class FakeMaker final : public zk::PictureMaker {
public:
    QString writeJpeg(const QString& source, QIODevice& out) const override
    {
        if (source.contains("broken"))
            return QStringLiteral("рисунок повреждён");
        out.write(kConverted);
        return {};
    }
    int drawnBackCount() const override { return 2; }
    QString writeDrawnBack(int, QIODevice& out) const override
    {
        out.write(kDrawn);
        return {};
    }
};

inline void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

inline QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every entry of `folder`, hidden ones too, sorted.
inline QStringList entries(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

// Stands for the decoder of the picture store: a source holding "битый"
// cannot be decoded, nor does it look whole; the others look whole while
// `vouches` holds. The paths it keeps for (now or later) are listed, and the
// sources it decoded before they were added.
class FakeKeeper final : public zk::PictureKeeper {
public:
    class Picture final : public Decoded {
    public:
        Picture(const FakeKeeper& keeper, QString error) : keeper_(keeper), error_(std::move(error)) {}
        QString error() const override { return error_; }
        void keepFor(const QString& storedPath) override { keeper_.kept << QFileInfo(storedPath).fileName(); }

    private:
        const FakeKeeper& keeper_;
        QString error_;
    };
    std::unique_ptr<Decoded> decode(const QString& source) const override
    {
        {
            const QMutexLocker lock(&mutex);  // called on the thread pool
            decoded << QFileInfo(source).fileName();
            decoded.sort();
        }
        return std::make_unique<Picture>(*this, broken(source) ? QStringLiteral("рисунок не открывается") : QString());
    }
    bool looksWhole(const QString& source) const override { return vouches && !broken(source); }
    void keepLater(const QString& storedPath) const override { kept << QFileInfo(storedPath).fileName(); }
    void renamed(const QString&, const QString&) const override {}
    void removed(const QString&) const override {}
    bool vouches = true;
    mutable QStringList kept, decoded;
    mutable QMutex mutex;

private:
    static bool broken(const QString& source)
    {
        QFile f(source);
        f.open(QIODevice::ReadOnly);
        return f.readAll().contains("битый");
    }
};

// Trash and data folders inside a temporary home, so removing never reaches
// the user's own trash.
class Trash {
public:
    Trash() : old_(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", dir_.path().toUtf8()); }
    ~Trash() { qputenv("XDG_DATA_HOME", old_); }
    QStringList files() const
    {
        QStringList names = QDir(dir_.path() + "/Trash/files").entryList(QDir::Files);
        names.sort();
        return names;
    }

private:
    QTemporaryDir dir_;
    QByteArray old_;
};

}  // namespace
