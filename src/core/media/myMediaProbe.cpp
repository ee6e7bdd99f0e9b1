#include "core/media/myMediaProbe.h"

#include "core/system/myFile.h"

#include <cmath>

namespace skivra {

TMyMediaFacts ProbeMediaFile(TMyMediaProber* pProber, std::u16string_view sFile) {
    TMyMediaFacts facts;
    // Only regular files reach the framework: a named pipe would hold it until its time-out
    // or, while it opens the file, for ever.
    if (!pProber || !FileExistsEx(sFile) || !OpenReadFile(sFile).IsValid()) {
        return facts;
    }
    const TMyMediaProber::TResult result = pProber->Probe(sFile);
    facts.fDuration =
        std::isfinite(result.fDuration) && result.fDuration > 0 ? result.fDuration : 0;
    facts.iWidth = result.iWidth > 0 && result.iHeight > 0 ? result.iWidth : 0;
    facts.iHeight = facts.iWidth > 0 ? result.iHeight : 0;
    if (std::isfinite(result.fFrameTime) && result.fFrameTime > 0) {
        const double fHundredths = 100.0 / result.fFrameTime;
        facts.fFrameRate = std::isfinite(fHundredths) ? std::trunc(fHundredths + 0.5) / 100.0 : 0;
    }
    return facts;
}

} // namespace skivra
