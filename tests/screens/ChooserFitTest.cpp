// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The faces of a class on the screen the offscreen platform was configured
// with: the question face on the top bar until a child is chosen, and a
// chooser that stays on the screen and scrolls to every face. Rendered to
// PNG for a look.
#include <QDir>
#include <QListView>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/MainWindow.h"
#include "children/Children.h"
#include "children/ui/ChildFace.h"
#include "../ui/TestProgram.h"

using namespace zk;

namespace {

TEST(ChooserFitTest, EveryFaceOfAClassCanBeReachedAndTappedOnTheScreen)
{
    // The whole check runs twice, for a class of 26 children and one of 60, each with its own
    // temporary store and window, so the chooser's fit and scrolling are tried at two class sizes.
    for (const int count : {26, 60}) {
        SCOPED_TRACE(testing::Message() << count << " children");
        QTemporaryDir dir;
        ChildrenStore store(dir.path());
        QList<Child> children;
        for (int i = 0; i < count; ++i)
            children.append(store.add(QStringLiteral("Ребёнок %1").arg(i + 1), i % FaceCount()));
        std::unique_ptr<MainWindow> w = fixture::buildWindow(dir.path(), {.seed = 3});
        w->openMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        const QRect screen = w->screen()->availableGeometry();
        const QString shots = QDir(ZK_SHOT_DIR).filePath(
            QStringLiteral("screen-%1x%2@%3-").arg(screen.width()).arg(screen.height()).arg(w->devicePixelRatioF()));
        QDir().mkpath(ZK_SHOT_DIR);

        auto* face = w->findChild<ChildFaceButton*>(QStringLiteral("ChildFace"));
        ASSERT_NE(face, nullptr);
        ASSERT_TRUE(face->isVisible());
        EXPECT_EQ(face->accessibleName(), ChildFaceButton::ChooseText());
        // The top bar with nobody chosen is the same at both class sizes, so it is rendered only
        // on the first pass.
        if (count == 26) {
            EXPECT_TRUE(w->grab(QRect(0, 0, 500, MainWindow::TopBarHeight + 40)).save(shots + "top-bar-nobody.png"));
        }

        QTest::mouseClick(face, Qt::LeftButton);
        // The chooser is fetched only after the click that opens it; it must then be exposed and
        // lie wholly inside the screen's available area.
        FaceChooser* chooser = face->chooser();
        ASSERT_NE(chooser, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser));
        EXPECT_TRUE(screen.contains(chooser->frameGeometry()))
            << chooser->frameGeometry().x() << "," << chooser->frameGeometry().y() << " " << chooser->frameGeometry().width() << "x" << chooser->frameGeometry().height() << " in " << screen.width() << "x" << screen.height();
        EXPECT_TRUE(chooser->grab().save(shots + QStringLiteral("chooser-%1.png").arg(count)));
        QListView* view = chooser->view();
        // For each child, showFace scrolls to that face and returns its rectangle in viewport
        // coordinates. The rectangle must lie in the viewport and, mapped to global coordinates,
        // inside the screen.
        for (const Child& c : children) {
            const QRect at = chooser->showFace(c.id);
            ASSERT_TRUE(view->viewport()->rect().contains(at)) << c.name.toStdString();
            const QRect onScreen(view->viewport()->mapToGlobal(at.topLeft()), at.size());
            ASSERT_TRUE(screen.contains(onScreen)) << c.name.toStdString();
        }
        QSignalSpy chosen(face, &ChildFaceButton::childChosen);
        // The last child is tapped at the centre of its scrolled-to face. Exactly one childChosen
        // carrying its id must follow, and the button must then show that child's name.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, chooser->showFace(children.last().id).center());
        ASSERT_EQ(chosen.count(), 1);
        EXPECT_EQ(chosen[0][0].toString(), children.last().id);
        EXPECT_EQ(face->current(), children.last().id);
        EXPECT_EQ(face->accessibleName(), children.last().name);
    }
}

}  // namespace
