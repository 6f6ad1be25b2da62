#include "engine/render/TextRasterizer.h"

#include <atomic>
#include <mutex>

namespace engine {

namespace {
std::mutex g_mu;
std::shared_ptr<TextRasterizer> g_current;
std::atomic<int> g_generation{0};
}  // namespace

void TextRasterizer::Install(std::shared_ptr<TextRasterizer> r) {
    std::lock_guard lk(g_mu);
    g_current = std::move(r);
    ++g_generation;
}

TextRasterizer* TextRasterizer::Current() {
    std::lock_guard lk(g_mu);
    return g_current.get();
}

int TextRasterizer::Generation() { return g_generation.load(); }

}  // namespace engine
