// The cards with a number on the shooter: add, add-or-subtract, change-add,
// subtract and random skill. Their shooter ball is "ImgFireBall/ImgRed"; the
// number "ImgFireBall/text" stays when the ball goes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tutorial/cards/CardKit.h"

namespace game {

using engine::Transform;
using engine::Vector3;

namespace {

// The base keeps the number's common course: "9" at set-up and "8" when the shot starts. The
// derived cards write the later values in their tails, with Num.
class NumberCard : public ShotCard {
protected:
    engine::Ref<engine::Text> BallNum;
    std::vector<engine::Ref<engine::CanvasGroup>> m_rows;  // ballImage1 ...
    engine::Vector3 StartPos;

    // `rows` is the highest line a card uses; BuildKind fetches Line1 up to that number. All the
    // cards share this shot and its target (28, 167).
    NumberCard(int rows) : m_rowCount(rows) { m_params = {-13, 87, 55, 0, true, {28, 167}, {}}; }

    void BindShot() override {
        m_shot.ImgFireBall = ImageAt("ImgFireBall/ImgRed");
        m_shot.FirePoints = GroupAt("ImgFireBall/ImgRed/FirePoints");
        m_shot.ImgFinger = ImageAt("ImgFinger");
        // The local position is stored twice: in the shot's parts, and in StartPos, from which the
        // random skill card reloads its ball.
        if (engine::Image* red = m_shot.ImgFireBall.get())
            StartPos = m_shot.vecFireBall = red->transform()->localPosition();
    }
    void BuildKind() override {
        BallNum = TextAt("ImgFireBall/text");
        // An entry is added for each line whatever GroupAt returns, so the index always matches
        // the name: Row(1) is m_rows[0], which is "Line1".
        for (int i = 1; i <= m_rowCount; ++i) m_rows.emplace_back(GroupAt("EraseBalls/Line" + std::to_string(i)));
        m_params.rowsShown = {Row(1), Row(2)};
    }
    engine::CanvasGroup* Row(int i) const {
        // Counts from 1. A number outside the fetched rows gives null, such as Row(3) on a card
        // built with 2.
        return i >= 1 && i <= static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(i - 1)].get() : nullptr;
    }
    void InitKind() override {
        for (const auto& row : m_rows) guidecard::SetAlpha(row.get(), 0);
        Num("9");
    }
    void Num(const char* value) const {
        if (engine::Text* t = BallNum.get()) t->SetText(value);
    }
    void Shot() { Num("8"); }
    void Play(const engine::Sequence& seq) override {
        ShotCard::Play(seq);
        // Tied to the start of the shot, so the count drops as the ball leaves and not when it
        // lands.
        InsertBeforeShot(seq, Later(&NumberCard::Shot));
    }

private:
    int m_rowCount;
};

// Add: "10" 0.3 after the landing.
class AddCard : public NumberCard {
public:
    AddCard() : NumberCard(2) {}

private:
    void Ten() { Num("10"); }
    void Tail(const engine::Sequence& seq) override {
        seq.AppendInterval(0.2f);
        seq.Append(guidecard::Fade(Ball(), 0, 0));
        seq.Join(guidecard::Fade(Row(2), 0, 0));
        seq.AppendInterval(0.3f);
        Call(seq, &AddCard::Ten);
        seq.AppendInterval(1);
        AppendRestart(seq);
    }
};

// Add-or-subtract, change-add and subtract: the number ends at `final`.
class CountCard : public NumberCard {
public:
    // The flag sets both the number of rows fetched and the extra step in Tail, so Row(3) is asked
    // for only when it was fetched.
    CountCard(std::string final, bool newRow)
        : NumberCard(newRow ? 3 : 2), m_final(std::move(final)), m_newRow(newRow) {}

private:
    std::string m_final;
    bool m_newRow;
    void Final() { Num(m_final.c_str()); }
    void Tail(const engine::Sequence& seq) override {
        seq.AppendInterval(0.2f);
        seq.Append(guidecard::Fade(Ball(), 0, 0));
        seq.Join(guidecard::Fade(Row(2), 0, 0));
        seq.AppendInterval(0.3f);
        if (m_newRow) {
            seq.Append(guidecard::Fade(Row(3), 1, 0));
            seq.AppendInterval(0.3f);
        }
        Call(seq, &CountCard::Final);
        seq.AppendInterval(1);
        AppendRestart(seq);
    }
};

// Random skill: two shots, "9", "8", "7", "6", the rows changing from line to line.
class RandomSkillCard : public NumberCard {
public:
    RandomSkillCard() : NumberCard(4) {}

private:
    // Prepares the second shot: the ball, invisible since the first hit, is put back at its start
    // and fades in with the finger. These fades run beside the sequence and fit in the pause of 1
    // that follows.
    void Reload() {
        if (engine::Image* red = Ball()) {
            red->transform()->SetLocalPosition(StartPos);
            guidecard::Fade(red, 1, 0.5f);
        }
        guidecard::Fade(m_shot.ImgFinger.get(), 1, 0.5f);
        Num("7");
    }
    void Six() { Num("6"); }
    void Tail(const engine::Sequence& seq) override {
        Transform* red = BallTransform();
        seq.AppendInterval(0.2f);
        seq.Append(guidecard::Fade(Ball(), 0, 0));
        seq.Join(guidecard::Fade(Row(2), 0, 0));
        seq.Join(guidecard::Fade(Row(3), 1, 0));
        seq.AppendInterval(0.1f);
        Call(seq, &RandomSkillCard::Reload);
        seq.AppendInterval(1);
        seq.Append(guidecard::Fade(m_shot.ImgFinger.get(), 0, 0.2f));
        seq.Join(guidecard::Fade(m_shot.FirePoints.get(), 0, 0.2f));
        // The same target as in the NumberCard constructor, written out again because this flight
        // is built by hand. Keep the two equal.
        seq.Append(guidecard::LocalMove(red, {28, 167, 0}, 0.2f));
        seq.AppendInterval(0.2f);
        seq.Append(guidecard::Fade(Ball(), 0, 0));
        seq.Join(guidecard::Fade(Row(3), 0, 0));
        seq.Join(guidecard::Fade(Row(4), 1, 0));
        seq.AppendInterval(0.3f);
        Call(seq, &RandomSkillCard::Six);
        seq.AppendInterval(1);
        AppendRestart(seq);
    }
};

template <class Card, class... Args> GuideCardRegistry::Factory Make(Args... args) {
    return [=] { return std::make_shared<Card>(args...); };
}

}  // namespace

// Five names for three classes. The three CountCard entries differ only in the final number and in
// whether a third line appears.
void RegisterNumberCards(GuideCardRegistry& r) {
    r.Register("Anima_Add", Make<AddCard>());
    r.Register("Anima_AddOrSub", Make<CountCard>(std::string("9"), true));
    r.Register("Anima_ChangeAdd", Make<CountCard>(std::string("11"), true));
    r.Register("Anima_Sub", Make<CountCard>(std::string("7"), false));
    r.Register("Anima_RandomSkill", Make<RandomSkillCard>());
}

}  // namespace game
