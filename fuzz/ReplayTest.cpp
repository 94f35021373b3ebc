// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every stored corpus file and every kept crash of each fuzz target, fed to
// the target's entry with the normal compiler: what the fuzzer once passed or
// found stays passing.
#include "Targets.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

std::string lastFailure;
void recordFailure(const char* what) { lastFailure = what; }

class FuzzReplay : public ::testing::TestWithParam<zk::fuzz::Target> {};

TEST_P(FuzzReplay, EveryCorpusAndRegressionFilePasses)
{
    const zk::fuzz::Target target = GetParam();
    zk::fuzz::setFailureHandler(recordFailure);
    int files = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        const QDir dir(QStringLiteral(ZK_FUZZ_DIR "/%1/%2").arg(QLatin1String(kind), QLatin1String(target.name)));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            const QByteArray bytes = file.readAll();
            lastFailure.clear();
            target.entry(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
            EXPECT_EQ(lastFailure, "") << kind << "/" << target.name << "/" << name.toStdString();
            ++files;
        }
    }
    EXPECT_GT(files, 0) << "no corpus for " << target.name;
    zk::fuzz::setFailureHandler(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(zk::fuzz::kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv)
{
    // BMP decoding needs the picture formats of QtGui, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
