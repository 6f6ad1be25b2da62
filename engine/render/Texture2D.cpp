/*
 * Moves texture pixels between CPU memory and render devices, and builds cached effect variants
 * from them. The first draw uploads; if that is the sole upload and the device keeps readable
 * pixels, the CPU copy is freed and the texture is entered in a process-wide hold table. Code that
 * needs the pixels later either copies them back with the hold left in place, or ends the hold. A
 * texture's m_mu is taken before the table's mutex, never while that one is held. TakeBackPixels
 * must run while the device still works, or the held pixels are lost.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::atomic<int64_t> g_uploads{0};

// The unsigned casts make negative coordinates and overflow wrap in a defined way, so a lattice
// point hashes to the same value every time.
uint32_t Hash2(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
float Lattice(int x, int y) { return (Hash2(x, y) & 0xffffu) / 65535.0f; }
// Per device, the textures whose pixels it holds.
struct HoldTable {
    std::mutex mu;
    // The raw pointer identifies the entry: in the texture's destructor the weak pointer has
    // already expired and could not be matched.
    std::multimap<uint64_t, std::pair<const Texture2D*, std::weak_ptr<const Texture2D>>> held;
};
// Allocated once and never freed, so textures destroyed during static teardown can still drop
// their holds.
HoldTable& Holds() {
    static auto* t = new HoldTable();
    return *t;
}
float ValueNoise(float x, float y) {
    // floor, not a plain cast, which would round negative coordinates towards zero and fold two
    // cells into one.
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // Smoothstep flattens the slope at the lattice points, so no cell edges show: 0.25 becomes
    // 0.15625 and 0.5 stays 0.5.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Lattice(x0, y0), b = Lattice(x0 + 1, y0), c = Lattice(x0, y0 + 1), d = Lattice(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}
}  // namespace

Texture2D::Texture2D(PixelImage image) : m_image(std::move(image)) {}

Texture2D::~Texture2D() {
    // The pixels are not read back here, as nobody can ask for them any more.
    if (m_heldBy) render_detail::DropHold(m_heldBy, this);
    for (auto& u : m_uploads)
        if (RenderDevice* d = render_detail::FindDevice(u.device)) d->DestroyTexture(u.id);
}

int64_t Texture2D::UploadCount() { return g_uploads.load(); }

// Call with m_mu held. The hold stays as it is, so a variant can be built without bringing the
// pixels back for good. A failed read or a size that differs gives a blank image of the right
// size, so callers can index it as usual.
PixelImage Texture2D::CopyLocked() const {
    if (!m_heldBy) return m_image;
    PixelImage out;
    RenderDevice* d = render_detail::FindDevice(m_heldBy);
    for (auto& u : m_uploads)
        if (d && u.device == m_heldBy && d->ReadTexture(u.id, out) && out.width == m_image.width &&
            out.height == m_image.height)
            return out;
    Log::Error(Format("Render: the pixels of \"{0}\" could not be read back; they read blank", path()));
    return PixelImage(m_image.width, m_image.height);
}

void Texture2D::TakeBackLocked() const {
    if (!m_heldBy) return;
    // Read before m_heldBy is cleared: with it at 0, CopyLocked would return the emptied m_image.
    PixelImage px = CopyLocked();
    render_detail::DropHold(m_heldBy, this);
    m_heldBy = 0;
    m_image = std::move(px);
}

const PixelImage& Texture2D::image() const {
    std::lock_guard lk(m_mu);
    // The upload stays listed, so later draws on that device return it early and the pixels remain
    // here too.
    TakeBackLocked();
    return m_image;
}

bool Texture2D::pixelsOnDevice() const {
    std::lock_guard lk(m_mu);
    return m_heldBy != 0;
}

PixelImage Texture2D::Crop(int x, int y, int w, int h) const {
    std::lock_guard lk(m_mu);
    return m_heldBy ? CopyLocked().Crop(x, y, w, h) : m_image.Crop(x, y, w, h);
}

TextureId Texture2D::DeviceTexture(RenderDevice& device) const {
    std::lock_guard lk(m_mu);
    for (auto& u : m_uploads)
        if (u.device == device.serial()) return u.id;
    // A failed upload is not tried again on this device, which also keeps the error below to one
    // line per device.
    if (std::find(m_failedOn.begin(), m_failedOn.end(), device.serial()) != m_failedOn.end()) return 0;
    // A second device: the pixels come back from the first, and stay here from now on.
    TakeBackLocked();
    TextureId id = m_image.empty() ? 0 : device.CreateTexture(m_image.width, m_image.height, m_image.pixels.data());
    if (id == 0) {
        m_failedOn.push_back(device.serial());
        Log::Error(Format("Render: texture upload failed for \"{0}\" ({1}x{2}); it will not be drawn",
                          path().empty() ? std::string("(generated)") : path(), m_image.width, m_image.height));
        return 0;
    }
    ++g_uploads;
    m_uploads.push_back({device.serial(), id});
    // Drawn on this device alone, which keeps its own copy: one copy is enough.
    auto self = weak_from_this().lock();
    // Without a shared owner there is no weak pointer for the table, so the texture then keeps its
    // own pixels.
    if (m_uploads.size() == 1 && device.keepsTexturePixels() && self) {
        render_detail::AddHold(device.serial(), self);
        m_heldBy = device.serial();
        // Swapping with an empty vector releases the memory, which clear() would not. Width and
        // height stay, as size queries and clipping in Write still use them.
        std::vector<uint8_t>().swap(m_image.pixels);
    }
    return id;
}

void Texture2D::Write(const PixelImage& src, int x, int y) {
    // Clipping shifts the source start too: a 10 pixel wide image written at x = -3 gives r.x = 0,
    // r.w = 7, and copying starts at source column 0 - (-3) = 3.
    IntRect r = IntRect::Intersect({x, y, src.width, src.height}, {0, 0, m_image.width, m_image.height});
    if (r.empty()) return;
    // The clipped rows are packed without gaps, the one layout used for both the devices and our
    // own pixels.
    std::vector<uint8_t> rows(static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4);
    for (int yy = 0; yy < r.h; ++yy) {
        const uint8_t* from =
            &src.pixels[(static_cast<size_t>(r.y - y + yy) * static_cast<size_t>(src.width) + (r.x - x)) * 4];
        std::copy(from, from + static_cast<size_t>(r.w) * 4, &rows[static_cast<size_t>(yy) * r.w * 4]);
    }
    std::lock_guard lk(m_mu);
    if (m_heldBy) {
        // The device's copy is the only one; a device that cannot take the change gives the pixels back.
        RenderDevice* d = render_detail::FindDevice(m_heldBy);
        // While a device holds the pixels its upload is the only one, so updating it completes the
        // write.
        for (auto& u : m_uploads)
            if (d && u.device == m_heldBy && d->UpdateTexture(u.id, r, rows.data())) return;
        TakeBackLocked();
    }
    for (int yy = 0; yy < r.h; ++yy)
        std::copy(&rows[static_cast<size_t>(yy) * r.w * 4], &rows[static_cast<size_t>(yy + 1) * r.w * 4],
                  &m_image.pixels[(static_cast<size_t>(r.y + yy) * static_cast<size_t>(m_image.width) + r.x) * 4]);
    // An upload that cannot take the change is made again from the pixels on its next use.
    std::erase_if(m_uploads, [&](const Upload& u) {
        RenderDevice* d = render_detail::FindDevice(u.device);
        if (!d) return true;
        if (d->UpdateTexture(u.id, r, rows.data())) return false;
        d->DestroyTexture(u.id);
        return true;
    });
}

std::shared_ptr<Texture2D> Texture2D::GreyVariant() const {
    std::lock_guard lk(m_mu);
    if (!m_grey) {
        PixelImage g = CopyLocked();
        for (size_t i = 0; i + 3 < g.pixels.size(); i += 4) {
            float l = 0.299f * g.pixels[i] + 0.587f * g.pixels[i + 1] + 0.114f * g.pixels[i + 2];
            // Adding 0.5 rounds to nearest: (200, 100, 50) gives 124.2 and is stored as 124. White
            // reaches 255.5, hence the cap.
            auto v = static_cast<uint8_t>(std::min(255.0f, l + 0.5f));
            g.pixels[i] = g.pixels[i + 1] = g.pixels[i + 2] = v;
        }
        m_grey = std::make_shared<Texture2D>(std::move(g));
        m_grey->SetPath(path() + "#grey");
    }
    return m_grey;
}

float Texture2D::DissolveNoise(int x, int y) {
    // Two octaves of smooth value noise: blotches with ragged edges.
    float n = 0.65f * ValueNoise(x / 9.0f, y / 9.0f) + 0.35f * ValueNoise(x / 3.0f + 17.0f, y / 3.0f + 5.0f);
    // The upper limit stays below 1, the threshold of the last step, so that step cuts every
    // texel.
    return std::clamp(n, 0.0f, 0.9999f);
}

std::shared_ptr<Texture2D> Texture2D::DissolveVariant(int step) const {
    // shared_from_this needs the texture to be owned by a shared_ptr; it throws otherwise.
    if (step <= 0) return std::const_pointer_cast<Texture2D>(shared_from_this());
    step = std::min(step, kDissolveSteps);
    std::lock_guard lk(m_mu);
    auto& slot = m_dissolve[static_cast<size_t>(step - 1)];
    if (!slot) {
        PixelImage d = CopyLocked();
        // Step 4 of 16 cuts noise below 0.25. The noise depends on the texel position alone, so
        // each step also cuts all that the steps before it cut.
        float threshold = static_cast<float>(step) / kDissolveSteps;
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x)
                if (DissolveNoise(x, y) < threshold)
                    d.pixels[(static_cast<size_t>(y) * static_cast<size_t>(d.width) + static_cast<size_t>(x)) * 4 + 3] =
                        0;
        slot = std::make_shared<Texture2D>(std::move(d));
        slot->SetPath(path() + "#dissolve");
    }
    return slot;
}

std::shared_ptr<Texture2D> Texture2D::MaskedVariant(const std::shared_ptr<Texture2D>& mask, Vector2 offset) const {
    if (!mask || mask->m_image.empty()) return std::const_pointer_cast<Texture2D>(shared_from_this());
    // Offsets are kept to 1/256 so a slowly moving offset does not make a texture per frame.
    int qx = static_cast<int>(std::lround(offset.x * 256.0f)), qy = static_cast<int>(std::lround(offset.y * 256.0f));
    {
        std::lock_guard lk(m_mu);
        for (auto& m : m_masked)
            if (m.mask == mask && m.qx == qx && m.qy == qy) return m.tex;
    }
    PixelImage mi;  // read before our own lock: the mask may be this texture
    {
        // The mask's lock is released before ours is taken. Holding both would deadlock when the
        // mask is this texture, or when two textures mask each other on two threads.
        std::lock_guard mk(mask->m_mu);
        mi = mask->CopyLocked();
    }
    std::lock_guard lk(m_mu);
    // Looked up again because another thread may have made this variant while the lock was
    // released.
    for (auto& m : m_masked)
        if (m.mask == mask && m.qx == qx && m.qy == qy) return m.tex;
    PixelImage out = CopyLocked();
    // The rounded offset is used, so the result matches its cache key: 0.1 becomes 26 / 256, about
    // 0.1016.
    float ox = qx / 256.0f, oy = qy / 256.0f;
    for (int y = 0; y < out.height; ++y) {
        float v = 1.0f - (y + 0.5f) / out.height + oy;  // uv measured from the bottom
        // Rows run from the top while v runs from the bottom. With 4 rows, a mask of 8 and no
        // offset, row 1 has v = 0.625 and reads mask row 3.
        int my = std::clamp(static_cast<int>((1.0f - v) * mi.height), 0, mi.height - 1);
        for (int x = 0; x < out.width; ++x) {
            float u = (x + 0.5f) / out.width + ox;
            int mx = std::clamp(static_cast<int>(u * mi.width), 0, mi.width - 1);
            uint8_t& a =
                out.pixels[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) * 4 + 3];
            // Adding 127 rounds to nearest, and a mask alpha of 255 leaves the texel's alpha
            // unchanged.
            a = static_cast<uint8_t>((a * mi.Get(mx, my).a + 127) / 255);
        }
    }
    auto tex = std::make_shared<Texture2D>(std::move(out));
    tex->SetPath(path() + "#masked");
    // At most four are kept and the one added first goes; a hit does not renew an entry. Callers
    // still holding the dropped texture keep it alive.
    if (m_masked.size() >= 4) m_masked.erase(m_masked.begin());
    m_masked.push_back({mask, qx, qy, tex});
    return tex;
}

namespace render_detail {
void AddHold(uint64_t device, const std::shared_ptr<const Texture2D>& texture) {
    std::lock_guard lk(Holds().mu);
    Holds().held.emplace(device, std::make_pair(texture.get(), std::weak_ptr<const Texture2D>(texture)));
}

// Finding no entry is fine and changes nothing.
void DropHold(uint64_t device, const Texture2D* texture) {
    std::lock_guard lk(Holds().mu);
    auto [b, e] = Holds().held.equal_range(device);
    for (auto it = b; it != e; ++it)
        if (it->second.first == texture) {
            Holds().held.erase(it);
            return;
        }
}

void TakeBackPixels(RenderDevice& device) {
    std::vector<std::shared_ptr<const Texture2D>> held;
    {
        // Strong references are gathered first and the table unlocked, because taking back locks
        // m_mu and then the table; doing it in here would reverse that order.
        std::lock_guard lk(Holds().mu);
        auto [b, e] = Holds().held.equal_range(device.serial());
        for (auto it = b; it != e; ++it)
            if (auto t = it->second.second.lock()) held.push_back(std::move(t));
    }
    // One at a time, each device copy freed as soon as it is read: taking back
    // costs one texture's memory at most, not a second copy of them all.
    for (const auto& t : held) {
        std::lock_guard lk(t->m_mu);
        // Another thread may have ended the hold since the list was gathered.
        if (t->m_heldBy != device.serial()) continue;
        t->TakeBackLocked();
        // The entry goes with the device texture, so the destructor will not destroy it a second
        // time.
        std::erase_if(t->m_uploads, [&](const Texture2D::Upload& u) {
            if (u.device != device.serial()) return false;
            device.DestroyTexture(u.id);
            return true;
        });
    }
    std::lock_guard lk(Holds().mu);
    // Clears what is left under this serial, such as entries whose texture had already expired.
    Holds().held.erase(device.serial());
}
}  // namespace render_detail

}  // namespace engine
