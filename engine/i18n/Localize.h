#pragma once
// Puts the translation of a term on the Text of its object, with named
// parameters ("{[NAME]}"), and again whenever the language changes.

#include <string>

#include "engine/core/Component.h"
#include "engine/i18n/Localization.h"

namespace engine {

class Text;

class Localize : public Component {
    ENGINE_COMPONENT(Localize)
public:
    Localize() = default;
    Localize(const Localize& o) : Component(o), m_term(o.m_term), m_params(o.m_params) {}

    const std::string& term() const { return m_term; }
    void SetTerm(const std::string& term);
    // Sets a parameter of the text; relabels at once unless told not to.
    void SetParameterValue(const std::string& name, const std::string& value, bool localize = true);
    const Localization::Params& parameters() const { return m_params; }

    // Writes the current translation onto the Text (logs once when there is no Text).
    void OnLocalize();

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(PropertyVisitor& v) override;

private:
    std::string m_term;
    Localization::Params m_params;
    int m_listener = 0;
};

}  // namespace engine
