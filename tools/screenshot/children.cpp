// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Renders the children's pages offscreen into PNGs: "Дети" with three
// children, "Успехи" over two months of play, and the chooser of faces.
//   zorilka-children-screenshot OUT-DIR
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include "app/MainWindow.h"
#include "children/Journal.h"
#include "children/ui/ChildFace.h"
#include "children/ui/ChildrenPage.h"
#include "children/ui/Faces.h"
#include "children/ui/ProgressPage.h"
#include "platform/ui/LightDesign.h"

using namespace zk;

namespace {

// Two months of one child's play, getting faster at folder 5's 4 x 4.
QByteArray twoMonths(int seed)
{
    QByteArray bytes = JournalHeader();
    const char* words[] = {"кошка", "собака", "машина", "дом", "мяч", "кукла", "ёжик", "лиса", "самолёт", "черепаха"};
    const QDate today = QDate::currentDate();
    int game = 0;
    for (int d = 60; d >= 0; --d) {
        if ((d * 7 + seed) % 5 == 0)
            continue;  // a day without play
        const QDate day = today.addDays(-d);
        for (int g = 0; g < 1 + (d + seed) % 3; ++g) {
            JournalEntry e;
            e.kind = PlayKind::Memory;
            e.setWhen(QDateTime(day, QTime(10, g * 10)));
            e.folder = "5";
            e.rows = e.cols = 4;
            e.clicks = 40 - game / 4 + (game * 7 + seed) % 9;
            e.seconds = 150 - game + (game * 13 + seed) % 25;
            bytes += JournalLine(e);
            ++game;
        }
        for (int w = 0; w < (d + seed) % 4; ++w) {
            JournalEntry e;
            e.kind = PlayKind::Word;
            e.setWhen(QDateTime(day, QTime(11, w * 5)));
            e.folder = "5";
            const int k = (d * 3 + w + seed) % 10;
            e.word = QString::fromUtf8(words[k]);
            e.seconds = 8 + 4 * int(strlen(words[k])) / 2 + (d + w) % 9 - seed;
            e.tilesMoved = int(e.word.size());
            e.tilesTakenBack = (k * 5 + d) % 4 == 0 ? 2 : 0;
            bytes += JournalLine(e);
        }
    }
    return bytes;
}

bool save(QWidget& w, const QString& file)
{
    w.show();
    QApplication::processEvents();
    return w.grab().save(file);
}

}  // namespace

int main(int argc, char** argv)
{
    // Offscreen unless a platform is named (the Windows build, run under
    // Wine, has only its own).
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseLightDesign();
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        fprintf(stderr, "usage: zorilka-children-screenshot OUT-DIR\n");
        return 2;
    }
    const QString out = args[1];
    QDir().mkpath(out);
    QTemporaryDir program;
    ChildrenStore store(program.path());
    const Child masha = store.add(QStringLiteral("Маша"), 0);
    const Child petya = store.add(QStringLiteral("Петя"), 8);
    store.add(QStringLiteral("Соня"), 5);
    for (const auto& [child, seed] : {std::pair{masha, 0}, std::pair{petya, 3}}) {
        QFile f(store.journalFile(child.id));
        f.open(QIODevice::WriteOnly);
        f.write(twoMonths(seed));
    }

    ChildrenServices services = ChildrenServices::real();
    bool ok = true;
    {
        ChildrenPage page(program.path(), services);
        page.resize(1000, 560);
        ok = save(page, out + "/children-page.png") && ok;
    }
    {
        ProgressPage page(program.path(), services);
        QEventLoop read;
        QObject::connect(&page, &ProgressPage::journalsShown, &read, &QEventLoop::quit);
        if (page.reading())
            read.exec();
        page.resize(1200, 820);
        page.chooseChild(masha.id);
        ok = save(page, out + "/progress-page.png") && ok;
        page.chooseChild(QString());
        ok = save(page, out + "/progress-all.png") && ok;
        ok = page.writeReport(out + "/report.pdf") > 0 && ok;
    }
    {
        QWidget bar;
        bar.resize(300, 60);
        auto* face = new ChildFaceButton(program.path(), 40, &bar);
        face->move(10, 10);
        face->showChildren(masha.id);
        bar.show();
        face->openChooser();
        QApplication::processEvents();
        ok = face->chooser() && face->chooser()->grab().save(out + "/chooser.png") && ok;
    }
    {
        // Every drawn face in a row of eight.
        const int n = FaceCount(), size = 96;
        QPixmap all(8 * size, ((n + 7) / 8) * size);
        all.fill(Qt::white);
        QPainter p(&all);
        for (int i = 0; i < n; ++i)
            PaintFace(p, QRectF((i % 8) * size, (i / 8) * size, size, size), i);
        p.end();
        ok = all.save(out + "/faces.png") && ok;
    }
    {
        // The main window with Masha chosen: her face left of the clock.
        QDir(program.path()).mkpath("1");
        QDir(program.path()).mkpath("5");
        for (int i = 0; i < 8; ++i) {
            QImage img(320, 240, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(i * 45, 160, 230));
            img.save(program.filePath(QStringLiteral("5/p%1.jpg").arg(i)), "JPG");
        }
        store.choose(masha.id);
        MainWindowServices services = MainWindowServices::real(program.path());
        MainWindow w(std::move(services));
        // A note naming a phone's photo: the status line shows an underscore
        // and letters with tails, which a line too low would cut.
        w.addNote(QStringLiteral("Картинка IMG_0004.JPG из папки «Цветы и деревья» уже в игре"));
        w.LoadStartSettings();
        w.resize(1292, 900);
        w.show();
        QApplication::processEvents();
        w.folders().PendingFolder = program.filePath("5");
        w.ActionRunExecute();
        QApplication::processEvents();
        ok = w.grab().save(out + "/main-window.png") && ok;
    }
    return ok ? 0 : 1;
}
