/*
 * Redraws one line on stderr in place, starting each drawing with a carriage return, and records
 * whether that line still lacks its newline.
 */
#include "tools/render/progress_bar.h"

#include <cstdio>

void ProgressBar::Show(std::uint64_t done) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    // The final frame is drawn however soon it comes, because its drawing also ends the line.
    if (done != total_ && drawn_ && now - lastDrawn_ < std::chrono::milliseconds(100)) return;
    constexpr int kWidth = 40;
    // With 25 of 100 frames done, 25 * 40 / 100 gives 10 marks and 30 blanks.
    const auto filled = static_cast<std::size_t>(done * kWidth / total_);
    std::string line = "\r[" + std::string(filled, '#') + std::string(kWidth - filled, ' ') + "] " +
                       std::to_string(done) + "/" + std::to_string(total_);
    if (done == total_) line += '\n';
    // Written at once (stderr is unbuffered), so that a signal's message never lands inside.
    std::fwrite(line.data(), 1, line.size(), stderr);
    lastDrawn_ = now;
    drawn_ = done != total_;
}
