/*
 * Gives each render device a process-unique serial and keeps a locked table from serial to live
 * device. Looking up by serial rather than pointer means a new device at a reused address is not
 * mistaken for the old one.
 */
#include "engine/render/RenderDevice.h"

#include <atomic>
#include <map>
#include <mutex>

#include "engine/render/Texture2D.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_deviceSerial{0};
struct DeviceTable {
    std::mutex mu;
    std::map<uint64_t, RenderDevice*> live;
};
DeviceTable& Devices() {
    static DeviceTable* t = new DeviceTable();
    return *t;
}
}  // namespace

// The counter is incremented first, so serials start at 1.
RenderDevice::RenderDevice() : m_serial(++g_deviceSerial) { render_detail::RegisterDevice(this); }

RenderDevice::~RenderDevice() { render_detail::UnregisterDevice(this); }

namespace render_detail {
void RegisterDevice(RenderDevice* d) {
    std::lock_guard lk(Devices().mu);
    Devices().live[d->serial()] = d;
}
void UnregisterDevice(RenderDevice* d) {
    TakeBackPixels(*d);  // while the device can still read them out
    std::lock_guard lk(Devices().mu);
    // Erasing a missing serial does nothing, so a derived destructor may unregister before the
    // base one does.
    Devices().live.erase(d->serial());
}
RenderDevice* FindDevice(uint64_t serial) {
    std::lock_guard lk(Devices().mu);
    auto it = Devices().live.find(serial);
    return it == Devices().live.end() ? nullptr : it->second;
}
}  // namespace render_detail

}  // namespace engine
