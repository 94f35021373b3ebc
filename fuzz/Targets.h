// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Fuzz targets: each entry takes any bytes and must neither crash nor break
// the property it checks. libFuzzer drives them (one executable each, built
// with clang when ZK_FUZZ is on); the replay test feeds them every stored
// corpus file with the normal compiler.
#include <cstddef>
#include <cstdint>

namespace zk::fuzz {

int IniEntry(const uint8_t* data, size_t size);
int ExifEntry(const uint8_t* data, size_t size);
int PictureEntry(const uint8_t* data, size_t size);
int RecordEntry(const uint8_t* data, size_t size);
int WordNameEntry(const uint8_t* data, size_t size);
int SyllablesEntry(const uint8_t* data, size_t size);

struct Target {
    const char* name;  // also the folder of its corpus
    int (*entry)(const uint8_t*, size_t);
};

inline constexpr Target kTargets[] = {
    {"ini", IniEntry},
    {"exif", ExifEntry},
    {"picture", PictureEntry},
    {"record", RecordEntry},
    {"wordname", WordNameEntry},
    {"syllables", SyllablesEntry},
};

// A broken property: aborts under libFuzzer (which keeps the input); the
// replay test installs a handler that fails the test instead.
using FailureHandler = void (*)(const char* what);
void setFailureHandler(FailureHandler handler);
void fail(const char* what);

}  // namespace zk::fuzz
