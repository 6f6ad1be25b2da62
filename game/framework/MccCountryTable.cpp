/*
 * Maps mobile country codes to country codes through two tables built on first use and kept for
 * the life of the process. The ordered list is the single source; the hash map is filled from it
 * and serves the lookups. Both are handed out as const references, so callers share them without
 * copying.
 */
#include "game/framework/MccCountryTable.h"

namespace game {

// Mobile country code -> ISO 3166-1 alpha-2, in the order the table was filled.
// Five entries keep the game's own values: 230 "ZZ", 221 "IT", 289 "TR", 313 "DO", 150 "VE".
const std::vector<std::pair<std::string, std::string>>& MccCountryTable::Entries() {
    // Several codes may share one country (310, 311 and 312 all give "US"), so a country does not
    // lead back to a single code. Add new codes here, since the map takes its content from this
    // list.
    static const auto* entries = new std::vector<std::pair<std::string, std::string>>{
        {"310", "US"}, {"234", "GB"}, {"262", "DE"}, {"202", "GR"}, {"204", "NL"}, {"206", "BE"}, {"208", "FR"},
        {"212", "MC"}, {"214", "ES"}, {"216", "HU"}, {"219", "HR"}, {"220", "RS"}, {"221", "IT"}, {"222", "IT"},
        {"226", "RO"}, {"228", "CH"}, {"230", "ZZ"}, {"231", "SK"}, {"232", "AT"}, {"238", "DK"}, {"240", "SE"},
        {"242", "NO"}, {"244", "FI"}, {"246", "LT"}, {"248", "EE"}, {"250", "RU"}, {"255", "UA"}, {"257", "BY"},
        {"259", "MD"}, {"260", "PL"}, {"268", "PT"}, {"270", "LU"}, {"272", "IE"}, {"276", "AL"}, {"278", "MT"},
        {"282", "GE"}, {"283", "AM"}, {"284", "BG"}, {"286", "TR"}, {"289", "TR"}, {"293", "SI"}, {"294", "MK"},
        {"302", "CA"}, {"311", "US"}, {"312", "US"}, {"313", "DO"}, {"330", "PR"}, {"334", "MX"}, {"338", "JM"},
        {"340", "GP"}, {"348", "VG"}, {"370", "DO"}, {"372", "HT"}, {"400", "AZ"}, {"401", "KZ"}, {"404", "IN"},
        {"405", "IN"}, {"410", "PK"}, {"413", "LK"}, {"414", "MM"}, {"415", "LB"}, {"416", "JO"}, {"418", "IQ"},
        {"419", "KW"}, {"420", "SA"}, {"422", "OM"}, {"424", "AE"}, {"425", "IL"}, {"426", "BH"}, {"427", "QA"},
        {"428", "MN"}, {"429", "NP"}, {"432", "IR"}, {"434", "UZ"}, {"440", "JP"}, {"450", "KR"}, {"452", "VN"},
        {"454", "HK"}, {"456", "KH"}, {"460", "CN"}, {"466", "TW"}, {"470", "BD"}, {"502", "MY"}, {"505", "AU"},
        {"510", "ID"}, {"514", "TL"}, {"515", "PH"}, {"520", "TH"}, {"525", "SG"}, {"530", "NZ"}, {"549", "WS"},
        {"602", "EG"}, {"603", "DZ"}, {"604", "MA"}, {"605", "TN"}, {"606", "LY"}, {"611", "GN"}, {"612", "CI"},
        {"620", "GH"}, {"621", "NG"}, {"629", "CG"}, {"630", "CD"}, {"639", "KE"}, {"641", "UG"}, {"643", "MZ"},
        {"647", "RE"}, {"655", "ZA"}, {"706", "SV"}, {"708", "HN"}, {"710", "NI"}, {"712", "CR"}, {"714", "PA"},
        {"716", "PE"}, {"722", "AR"}, {"724", "BR"}, {"730", "CL"}, {"732", "CO"}, {"740", "EC"}, {"748", "UY"},
        {"734", "VE"}, {"150", "VE"}, {"615", "TG"}, {"631", "AO"}, {"744", "PY"}, {"704", "GT"}, {"364", "BS"},
        {"274", "IS"},
    };
    return *entries;
}

const std::unordered_map<std::string, std::string>& MccCountryTable::mmcToCountry() {
    // The lambda runs once, on the first call, and static initialisation makes other threads wait
    // until the map is filled.
    static const auto* map = [] {
        auto* m = new std::unordered_map<std::string, std::string>();
        // emplace keeps the existing entry, so if a code were listed twice, the earlier one would
        // win.
        for (const auto& [mcc, country] : Entries()) m->emplace(mcc, country);
        return m;
    }();
    return *map;
}

std::string MccCountryTable::Lookup(std::string_view mcc) {
    // The match is on the exact text: "310" gives "US", while "0310" or "310 " gives an empty
    // string. The view is copied into a string because the map's find needs its own key type.
    const auto& map = mmcToCountry();
    auto it = map.find(std::string(mcc));
    return it == map.end() ? std::string() : it->second;
}

}  // namespace game
