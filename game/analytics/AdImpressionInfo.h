#pragma once
// One paid ad impression as the ad front hands it to the analytics hub: the
// ad network that served it, the network placement and the revenue the
// mediation service reports. Built through its builder; immutable after.

#include <string>
#include <utility>

namespace game {

class AdImpressionInfo {
public:
    class Builder {
    public:
        Builder& SetAdId(std::string adId) {
            m_adId = std::move(adId);
            return *this;
        }
        Builder& SetPlacement(std::string placement) {
            m_placement = std::move(placement);
            return *this;
        }
        Builder& SetEcpm(double ecpm) {
            m_ecpm = ecpm;
            return *this;
        }
        AdImpressionInfo Build() const { return AdImpressionInfo(m_adId, m_placement, m_ecpm); }

    private:
        std::string m_adId, m_placement;
        double m_ecpm = 0;
    };

    const std::string& AdId() const { return m_adId; }
    const std::string& Placement() const { return m_placement; }
    double Ecpm() const { return m_ecpm; }

private:
    AdImpressionInfo(std::string adId, std::string placement, double ecpm)
        : m_adId(std::move(adId)), m_placement(std::move(placement)), m_ecpm(ecpm) {}
    std::string m_adId, m_placement;
    double m_ecpm;
};

}  // namespace game
