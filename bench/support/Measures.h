// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers the benchmarks share: the median of the runs, and the DCT
// scale the deal decodes a photo at.
#include <turbojpeg.h>

#include <QtGlobal>
#include <algorithm>
#include <vector>

namespace zk::bench {

// The middle value of `v` (the upper one of an even count); `v` not empty.
template <typename T>
T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The smallest DCT scale whose result covers cs x cs (1/1 when none does).
inline tjscalingfactor scaleFor(int width, int height, int cs)
{
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    tjscalingfactor best{1, 1};
    for (int i = 0; i < count; ++i) {
        const tjscalingfactor f = factors[i];
        if (f.num > f.denom)
            continue;
        const int w = TJSCALED(width, f), h = TJSCALED(height, f);
        if (w >= cs && h >= cs && qint64(w) * h < qint64(TJSCALED(width, best)) * TJSCALED(height, best))
            best = f;
    }
    return best;
}

}  // namespace zk::bench
