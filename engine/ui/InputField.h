#pragma once
// A one-line text entry. A click focuses it; while focused it takes the text
// typed on the keyboard (Backspace deletes, Return submits, Escape cancels and
// restores the text it had). Its text shows in a Text child, the placeholder
// while it is empty.

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
    ENGINE_COMPONENT(InputField)
public:
    enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3, Password = 4 };

    InputField() = default;
    InputField(const InputField& o);

    const std::string& text() const { return m_text; }
    void SetText(const std::string& t) { SetTextInternal(t, true); }
    void SetTextWithoutNotify(const std::string& t) { SetTextInternal(t, false); }
    // Characters (not bytes); 0 means no limit.
    int characterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int n);
    ContentType contentType() const { return m_contentType; }
    void SetContentType(ContentType t) { m_contentType = t; }
    bool readOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }

    Text* textComponent() const { return m_textComponent.Get(this, "text component"); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return m_placeholder.Get(this, "placeholder"); }
    void SetPlaceholder(Graphic* g);

    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();

    UIEvent<const std::string&>& onValueChanged() { return m_onValueChanged; }
    UIEvent<const std::string&>& onEndEdit() { return m_onEndEdit; }
    UIEvent<const std::string&>& onSubmit() { return m_onSubmit; }

    void OnPointerClick(PointerEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(PropertyVisitor& v) override;
    void OnCloned(const CloneMap& map) override;

    static size_t CharacterCount(const std::string& utf8);

private:
    void SetTextInternal(std::string t, bool sendCallback);
    bool Accepts(uint32_t codePoint, const std::string& current) const;
    void Append(const std::string& typed);
    void Backspace();
    void UpdateLabel();

    std::string m_text;
    std::string m_original;
    int m_characterLimit = 0;
    ContentType m_contentType = ContentType::Standard;
    bool m_readOnly = false;
    bool m_focused = false;
    ChildRef<Text> m_textComponent;
    ChildRef<Graphic> m_placeholder;
    UIEvent<const std::string&> m_onValueChanged, m_onEndEdit, m_onSubmit;
};

}  // namespace engine
