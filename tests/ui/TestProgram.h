#pragma once
// A program folder in a temporary directory for the window tests: folders
// hold pictures drawn on the spot and settings written as text; message boxes
// are recorded instead of shown.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

#include "app/UserMessages.h"
#include "platform/Ini.h"

namespace zk::fixture {

struct Box {
    QString caption, text;
};

// Error boxes are recorded with the caption "error".
class RecordingMessages : public UserMessages {
public:
    explicit RecordingMessages(std::vector<Box>* boxes) : boxes_(boxes) {}
    void messageBox(const QString& caption, const QString& text) override { boxes_->push_back({caption, text}); }
    void errorBox(const QString& text) override { boxes_->push_back({QStringLiteral("error"), text}); }

private:
    std::vector<Box>* boxes_;
};

class ProgramFolder {
public:
    QString path() const { return dir_.path(); }
    QString folder(const QString& name) const { return dir_.filePath(name); }

    void pictures(const QString& folderName, const QStringList& names)
    {
        QDir().mkpath(folder(folderName));
        int hue = 0;
        for (const QString& n : names) {
            QImage img(64, 48, QImage::Format_RGB32);
            img.fill(QColor::fromHsv((hue += 37) % 360, 200, 220));
            ASSERT_TRUE(img.save(folder(folderName) + "/" + n, n.endsWith("bmp", Qt::CaseInsensitive) ? "BMP" : "JPG"));
        }
    }
    // `lines` go into section SETTINGS unless they open a section themselves.
    void settings(const QString& folderName, const QString& lines)
    {
        QDir().mkpath(folder(folderName));
        QFile f(folder(folderName) + "/sys.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp1251::encode(lines.startsWith('[') ? lines : "[SETTINGS]\r\n" + lines));
    }
    void file(const QString& relPath, const QByteArray& bytes)
    {
        QFile f(dir_.filePath(relPath));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A picture of one colour, as a JPEG whatever its name.
    void solid(const QString& relPath, const QColor& colour)
    {
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(dir_.filePath(relPath), "JPG"));
    }

private:
    QTemporaryDir dir_;
};

}  // namespace zk::fixture
