// The piggy bank: coins by stars through its tiers, the vanish timer from the
// second mark, the purchase that empties it, and its return some levels after
// vanishing. Every change of the bank is saved at once.
#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/ChainedPopup.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/HomePopupSequencer.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/startup/GameController.h"

namespace game {

namespace {

constexpr const char* kPiggyBankConfigError = "LoadPiggyBankModel Error\uFF1A";
constexpr const char* kClaimSource = "BuyPiggyBank";
constexpr int32_t kCoinItem = 88888;

// Every rule reads the current tier's three marks and coin amounts: a table
// without a usable tier reads as no table (no clamp into an empty list, no division by 0).
bool HasUsableTiers(const PiggyBankConfig& config) {
    // Needed because all_of answers true for an empty list.
    if (config.RewardList.empty()) return false;
    return std::all_of(config.RewardList.begin(), config.RewardList.end(),
                       [](const PiggyBankTierConfig& tier) { return tier.IsUsable(); });
}

// The hub's own record, changed in place; whoever changes it must also save it.
PiggyBankData& Bank() { return EnsureRecord(PlayerDataHub::m_PiggyBankData, PlayerDataHub::PiggyBankDataKey); }

const PiggyBankTierConfig* CurrentTier() {
    const auto& model = PlayerDataHub::m_PiggyBankModel;
    if (!model) return nullptr;
    // A stored index beyond the table is read as the last tier: with 3 tiers, 5 reads as 2. The
    // clamp needs at least one tier, which InitPiggyBank ensures by dropping an unusable table.
    // The stored index is not corrected here.
    const int32_t last = static_cast<int32_t>(model->RewardList.size()) - 1;
    return &model->RewardList[static_cast<size_t>(std::clamp(Bank().m_nRewardIndex, 0, last))];
}

}  // namespace

// m_fVanishTime carries the whole cycle: 0 means no deadline, a future time is a running
// countdown, and a past time means the bank has vanished. Note that Em_Unlocked is the answer
// below OpenLevel. Seconds of -1 mean collecting without a deadline.
PiggyBankData::State PiggyBankData::GetState(const PiggyBankConfig& config, int32_t maxPassedLevel, int64_t now) {
    if (maxPassedLevel < config.OpenLevel) return {PiggyBankState::Em_Unlocked, 0, false};
    if (m_fVanishTime >= 1 && now < m_fVanishTime)
        return {PiggyBankState::Em_Collecting, ClampToInt32(m_fVanishTime - now), false};
    if (m_fVanishTime >= 1) {
        // Vanished at level 40 with an interval of 10, the bank stays away until level 50 is
        // passed. The sum is formed in 64 bits.
        if (static_cast<int64_t>(maxPassedLevel) < static_cast<int64_t>(m_nVanishLevel) + config.ShowLevelInterval)
            return {PiggyBankState::Em_Ended, 0, false};
        *this = PiggyBankData{};  // back, empty, at the first tier
        // The last member tells the caller that this record was just reset and has to be saved.
        return {PiggyBankState::Em_Collecting, -1, true};
    }
    return {PiggyBankState::Em_Collecting, -1, false};
}

void PlayerDataHub::InitPiggyBank(bool configOnly) {
    FeatureConfig::LoadOrLog(m_PiggyBankModel, PiggyBankTable, PiggyBankTable, {}, kPiggyBankConfigError);
    // Checked before configOnly returns, so a reload of the table alone cannot bring in tiers that
    // the clamp and the fill ratio cannot handle.
    if (m_PiggyBankModel && !HasUsableTiers(*m_PiggyBankModel)) {
        engine::Log::Error(std::string(kPiggyBankConfigError) +
                           "a tier needs three CoinList and CoinExChange values and a capacity above 0; "
                           "the piggy bank stays closed");
        m_PiggyBankModel.reset();
    }
    if (configOnly) return;
    m_PiggyBankData = SaveDataSerializer::Instance().Load<PiggyBankData>(PiggyBankDataKey);
    RefreshPiggyBankState();
    engine::Log::Info(engine::Format("PiggyBank: {0}, {1} s left, {2} coins, tier {3}", ToName(m_emPiggyBank),
                                     m_nPiggyBankCd, m_PiggyBankData->m_nCoin, m_PiggyBankData->m_nRewardIndex));
}

void PlayerDataHub::RefreshPiggyBankState() {
    // No table means no bank at all: the state is Em_None and a countdown still running is
    // stopped.
    if (!m_PiggyBankModel) {
        m_emPiggyBank = PiggyBankState::Em_None;
        m_nPiggyBankCd = 0;
        m_Timer.Stop();
        NotifyPiggyBankState();
        return;
    }
    const PiggyBankData::State state =
        Bank().GetState(*m_PiggyBankModel, GetMaxPassedLevel(), TimeFormatUtil::GetUnixSeconds());
    // GetState may have replaced the record with an empty one; without this save the old, vanished
    // bank would be read again at the next start.
    if (state.cameBack) SavePiggyBankData();
    m_emPiggyBank = state.state;
    m_nPiggyBankCd = state.seconds;
    NotifyPiggyBankState();
    m_Timer.Start(m_nPiggyBankCd, NotifyPiggyBankState, [] {
        // Not bought in time: the bank vanishes.
        PiggyBankData& bank = Bank();
        // With the present moment stored, the refresh below no longer finds a deadline ahead. The
        // level is taken anew, so the interval counts from the vanishing and not from the start of
        // the countdown.
        bank.m_fVanishTime = TimeFormatUtil::GetUnixSeconds();
        bank.m_nVanishLevel = GetMaxPassedLevel();
        SavePiggyBankData();
        RefreshPiggyBankState();
    });
}

void PlayerDataHub::NotifyPiggyBankState() {
    GameEventBus::Instance().Send(GameEvents::PiggyBankUpdated, m_emPiggyBank, m_nPiggyBankCd,
                                  m_PiggyBankData ? m_PiggyBankData->m_nCoin : 0);
}

void PlayerDataHub::SavePiggyBankData() { SaveRecord(m_PiggyBankData, PiggyBankDataKey); }

// Unlike CurrentTier, this writes a clamped index back, so the record agrees with the tier in use,
// for example after the table has become shorter. It can therefore cause a save.
const PiggyBankTierConfig* PlayerDataHub::GetPiggyBankTier() {
    const PiggyBankTierConfig* tier = CurrentTier();
    if (!tier) return nullptr;
    // The distance from the start of the list is the index that CurrentTier settled on.
    const auto index = static_cast<int32_t>(tier - m_PiggyBankModel->RewardList.data());
    if (m_PiggyBankData->m_nRewardIndex != index) {
        m_PiggyBankData->m_nRewardIndex = index;
        SavePiggyBankData();
    }
    return tier;
}

float PlayerDataHub::GetPiggyBankFillRatio() {
    const PiggyBankTierConfig* tier = CurrentTier();
    if (!tier) return 0.0f;
    // The division relies on a capacity above 0, which the check at loading enforces.
    return static_cast<float>(Bank().m_nCoin) / static_cast<float>(tier->Capacity());
}

std::tuple<PiggyBankState, int32_t, int32_t> PlayerDataHub::GetPiggyBankStatus() {
    return {m_emPiggyBank, m_nPiggyBankCd, Bank().m_nCoin};
}

// Returns -1 when nothing can be added: no stars, a bank that is not collecting, no table or no
// room left. Otherwise the tier's amount is cut to the room: with a capacity of 300, 290 inside
// and 20 for the level, 10 are added.
int32_t PlayerDataHub::GetPiggyBankCoinsToAdd(int32_t stars) {
    if (stars <= 0 || m_emPiggyBank != PiggyBankState::Em_Collecting) return -1;
    const PiggyBankTierConfig* tier = CurrentTier();
    if (!tier) return -1;
    const int64_t room = static_cast<int64_t>(tier->Capacity()) - Bank().m_nCoin;
    if (room <= 0) return -1;
    // Three stars are the most that count, so 1 to 3 stars pick entries 0 to 2 and 5 stars still
    // pick entry 2.
    const int32_t perLevel = tier->CoinExChange[static_cast<size_t>(std::min(stars, 3) - 1)];
    return ClampToInt32(std::min<int64_t>(room, perLevel));
}

// The follow-up action is either handed to the popup or run here directly, so the flow goes on
// even in event mode or with a full bank.
void PlayerDataHub::AddPiggyBankCoinsWithTip(int32_t stars, Action thenAction) {
    if (GameController::eGameMode != GameMode::Event) {
        const int32_t coins = GetPiggyBankCoinsToAdd(stars);
        // Asked only when there are coins to add, since this call may write the record.
        const PiggyBankTierConfig* tier = coins > 0 ? GetPiggyBankTier() : nullptr;
        if (tier) {
            // The coins go into the bank (saved) now: a tip that never starts loses none.
            // The tip only animates them up from the amount before.
            AddPiggyBankCoins(coins, *tier);
            ChainedPopup::Show(PiggyBankAddAnimTip, {coins, thenAction}, thenAction);
            // The popup has the action now; going on would run it a second time.
            return;
        }
    }
    if (thenAction) thenAction();
}

void PlayerDataHub::AddPiggyBankCoins(int32_t coins, const PiggyBankTierConfig& tier) {
    PiggyBankData& bank = Bank();
    bank.m_nCoin = AddClamped(bank.m_nCoin, coins);
    // The deadline starts when the second mark is reached, and only if none is set, so later coins
    // do not prolong it. With the mark at 200, going from 190 to 210 starts it.
    const bool timerDue = tier.CoinList.size() >= 2 && bank.m_nCoin >= tier.SecondMark() && bank.m_fVanishTime == 0;
    if (timerDue) {
        bank.m_fVanishTime = TimeFormatUtil::GetUnixSeconds() + (m_PiggyBankModel ? m_PiggyBankModel->VanishTime : 0);
        bank.m_nVanishLevel = GetMaxPassedLevel();
    }
    // Saved either way: coins won must survive the game being killed before the next write.
    SavePiggyBankData();
    // The refresh turns the new deadline into a state and a countdown; it follows the save and is
    // not needed while the deadline is unchanged.
    if (timerDue) RefreshPiggyBankState();
}

// Empties the bank and moves it to the next tier, then returns the coins it held. They are only
// returned, not credited here, so the caller has to grant them.
std::vector<RewardItem> PlayerDataHub::ClaimPiggyBank() {
    if (!m_PiggyBankModel) {
        engine::Log::Error("ClaimPiggyBank: the piggy bank has no configuration; nothing is paid out");
        return {};
    }
    PiggyBankData& bank = Bank();
    // Both values are taken before the record is overwritten; the payout and the choice of the
    // next tier depend on them.
    const int32_t coins = bank.m_nCoin;
    const int32_t tier = bank.m_nRewardIndex;
    const auto tiers = static_cast<int64_t>(m_PiggyBankModel->RewardList.size());
    bank.m_nCoin = 0;
    bank.m_fVanishTime = 0;
    bank.m_nVanishLevel = 0;
    bank.m_nRewardIndex = AddClamped(tier, 1);
    // With 3 tiers, buying index 0 leads to index 1, while buying index 2 gives 3 >= 3 and is the
    // end of the table. LoopMaxLevel then keeps the bank at index 2.
    if (static_cast<int64_t>(tier) + 1 >= tiers) {
        if (m_PiggyBankModel->LoopMaxLevel) {
            bank.m_nRewardIndex = static_cast<int32_t>(tiers - 1);
        } else {
            // The last tier bought: the bank vanishes and later returns at the first tier.
            bank.m_fVanishTime = TimeFormatUtil::GetUnixSeconds();
            bank.m_nRewardIndex = 0;
            bank.m_nVanishLevel = GetMaxPassedLevel();
        }
    }
    // The emptied bank is stored before the reward is handed out, so a repeated claim finds no
    // coins.
    SavePiggyBankData();
    RefreshPiggyBankState();
    return {RewardItem(kCoinItem, coins, kClaimSource)};
}

// Run after a newly passed level or a golden-league win. Only the vanished and the not yet open
// bank wait for a level, and the tests mirror those in GetState, so other states skip the refresh.
void PlayerDataHub::RecheckPiggyBankOpen() {
    if (!m_PiggyBankModel || !m_PiggyBankData) return;
    const int64_t maxPassed = GetMaxPassedLevel();
    if (m_emPiggyBank == PiggyBankState::Em_Ended) {
        if (maxPassed >= static_cast<int64_t>(m_PiggyBankData->m_nVanishLevel) + m_PiggyBankModel->ShowLevelInterval)
            RefreshPiggyBankState();
    } else if (m_emPiggyBank == PiggyBankState::Em_Unlocked) {
        if (maxPassed >= m_PiggyBankModel->OpenLevel) RefreshPiggyBankState();
    }
}

bool PlayerDataHub::TryShowPiggyBankTip() {
    // The tip concerns the deadline, so collecting alone is not enough: the seconds must be above
    // 0, which leaves out the -1 of a bank without one.
    if (m_bShowPiggyBankTip || m_emPiggyBank != PiggyBankState::Em_Collecting || m_nPiggyBankCd <= 0 ||
        HomePopupSequencer::IsPopBudgetUsedUp())
        return false;
    m_bShowPiggyBankTip = true;
    return true;
}

}  // namespace game
