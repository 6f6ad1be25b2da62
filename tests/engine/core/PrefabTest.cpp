/*
 * Builds objects from prefab and scene files and checks the result, from well-formed nested
 * prefabs to broken and hostile input. Label stands in for a game component: it has to be
 * registered before a file can name it, its Serialize fields are what files fill in, and g_awakes
 * counts how many labels woke. HostilePrefabs writes its files to a temporary root of its own. Bad
 * input must end in a null result or a kept default with a log line, not in a crash.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Prefab.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Set back to 0 in SetUp, since it outlives a single test.
int g_awakes = 0;

class Label : public Component {
    ENGINE_COMPONENT(Label)
public:
    std::string text;
    // The default matters to the out-of-range test, which expects to find it untouched.
    int size = 12;
    Color color;
    Ref<GameObject> target;  // set at run time
    void Serialize(PropertyVisitor& v) override {
        v.Field("text", text);
        v.Field("size", size);
        v.Field("color", color);
    }
    void Awake() override { ++g_awakes; }
    // The map leads from originals to their copies. A target inside the copied tree is redirected
    // to its copy; one outside is not in the map and stays as it is.
    void OnCloned(const CloneMap& map) override {
        if (auto it = map.find(target.get()); it != map.end()) target = static_cast<GameObject*>(it->second);
    }
};
}  // namespace

class Prefabs : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Files name their components by type, so an unregistered Label would be skipped as
        // unknown.
        ComponentRegistry::Register<Label>();
        g_awakes = 0;
    }
};

TEST_F(Prefabs, InstantiateBuildsAFreshTreeWithNestedPrefabs) {
    GameObject* a = Resources::Instantiate("Prefabs/Panel");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Panel");
    Transform* close = a->transform()->Find("Frame/BtnClose");
    ASSERT_NE(close, nullptr);  // the nested button prefab, renamed
    auto* label = close->Find("Text") ? close->Find("Text")->GetComponent<Label>() : nullptr;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "OK");  // from the button prefab
    auto* root = close->GetComponent<Label>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->size, 40);  // override applied to the nested root
    EXPECT_TRUE(a->rectTransform() != nullptr);
    EXPECT_EQ(a->rectTransform()->sizeDelta(), Vector2(720, 1280));
    EXPECT_FALSE(a->transform()->Find("Hidden")->gameObject()->activeSelf());
    // The two that woke sit on the nested button's root and on its Text child.
    EXPECT_EQ(g_awakes, 2);  // the hidden child's label sleeps

    GameObject* b = Resources::Instantiate("Prefabs/Panel");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // Both panels exist by now, so this shows that they do not share a label.
    label->text = "changed";
    EXPECT_EQ(b->transform()->Find("Frame/BtnClose/Text")->GetComponent<Label>()->text, "OK");
}

TEST_F(Prefabs, CopyingALiveTreeCopiesFieldsAndRemapsInnerHandles) {
    auto* src = GameObject::Create("Src");
    auto* child = GameObject::Create("Child");
    child->transform()->SetParent(src->transform());
    child->transform()->SetLocalPosition({3, 4, 0});
    auto* l = src->AddComponent<Label>();
    l->text = "hello";
    l->color = Color::red();
    l->target = child;
    auto* copy = Instantiate(src);
    auto* cl = copy->GetComponent<Label>();
    ASSERT_NE(cl, nullptr);
    EXPECT_EQ(cl->text, "hello");
    EXPECT_EQ(cl->color, Color::red());
    // The handle must lead to the copy's own child. Without remapping it would still point at the
    // source's.
    EXPECT_EQ(cl->target.get(), copy->transform()->Find("Child")->gameObject());
    EXPECT_EQ(copy->transform()->Find("Child")->localPosition(), Vector3(3, 4, 0));
}

TEST_F(Prefabs, MalformedAndMissingFilesLogTheirPathAndGiveNothing) {
    EXPECT_EQ(Resources::Instantiate("Prefabs/Broken"), nullptr);
    EXPECT_TRUE(LogContains("Prefabs/Broken"));
    EXPECT_EQ(Resources::Instantiate("Prefabs/BadShape"), nullptr);
    EXPECT_TRUE(LogContains("\"children\" is not a list"));
    EXPECT_EQ(Resources::Instantiate("Prefabs/Nope"), nullptr);
    EXPECT_TRUE(LogContains("cannot load \"Prefabs/Nope\""));
    // A path that climbs out of the asset root gives nothing.
    EXPECT_EQ(Resources::Instantiate("../secret"), nullptr);
    // An unknown component is skipped; the rest of the prefab stands.
    GameObject* u = Resources::Instantiate("Prefabs/UnknownComponent");
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(LogContains("unknown component type \"NoSuchThing\""));
    EXPECT_NE(u->GetComponent<Label>(), nullptr);
}

// Files written for one test under a root of their own.
class HostilePrefabs : public Prefabs {
protected:
    void SetUp() override {
        Prefabs::SetUp();
        // The process id keeps test runs that go on at the same time out of each other's files.
        m_root = std::filesystem::temp_directory_path() / ("bubble-hostile-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_root / "Prefabs");
        std::filesystem::create_directories(m_root / "Scenes");
        // Replaces the usual roots, so only files written by the test can be found.
        Resources::SetRoots({m_root.string()});
    }
    void TearDown() override {
        std::filesystem::remove_all(m_root);
        Prefabs::TearDown();
    }
    void Write(const std::string& path, const std::string& text) { std::ofstream(m_root / path) << text; }
    // Children nested `depth` deep.
    static std::string DeepChildren(int depth) {
        // Built with loops, so a depth of 20000 uses no stack here. Depth 1 gives
        // {"name":"n","children":[{"name":"leaf"}]}.
        std::string s;
        for (int i = 0; i < depth; ++i) s += R"({"name":"n","children":[)";
        s += R"({"name":"leaf"})";
        for (int i = 0; i < depth; ++i) s += "]}";
        return s;
    }
    std::filesystem::path m_root;
};

TEST_F(HostilePrefabs, NestingPastTheLimitIsRefusedWithOneLine) {
    // Sits in a member the prefab does not use. The limit must therefore hold while the text is
    // parsed, not only while children are built.
    const std::string deepArray = std::string(50000, '[') + std::string(50000, ']');
    struct Case {
        const char* name;
        std::string path;
        std::string text;
        bool scene;
    } cases[] = {
        {"a prefab's children", "Prefabs/DeepChildren.prefab.json", DeepChildren(20000), false},
        {"a member nobody reads", "Prefabs/DeepSkipped.prefab.json", R"({"name":"a","extra":)" + deepArray + "}",
         false},
        {"a scene", "Scenes/Deep.scene.json", R"({"name":"Deep","objects":[)" + DeepChildren(20000) + "]}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.path, c.text);
        // Drops the lines of the previous case, so that exactly one can be expected below.
        Log::ClearCaptured();
        // Cuts at the first dot: "Prefabs/DeepChildren.prefab.json" becomes
        // "Prefabs/DeepChildren", the path used for loading and expected in the log.
        const std::string asset = c.path.substr(0, c.path.find('.'));
        if (c.scene) EXPECT_FALSE(SceneManager::LoadScene("Deep"));
        else EXPECT_EQ(Resources::Instantiate(asset), nullptr);
        int lines = 0;
        for (const auto& l : Log::Captured())
            if (l.find("nested deeper than") != std::string::npos && l.find(asset) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1);
    }
    // Within the limit a prefab still builds.
    Write("Prefabs/Fine.prefab.json", DeepChildren(60));
    EXPECT_NE(Resources::Instantiate("Prefabs/Fine"), nullptr);
}

TEST_F(HostilePrefabs, NumbersOutOfRangeAreRefusedAndTheDefaultKept) {
    // 1e300 is a valid JSON number but fits neither an int nor a float, so it has to be refused
    // before it is converted.
    Write("Prefabs/Huge.prefab.json", R"({"name":"h","layer":1e300,"components":[)"
                                      R"({"type":"Label","size":1e300,"text":"ok","color":[1e300,0,0,1]}]})");
    GameObject* go = Resources::Instantiate("Prefabs/Huge");
    ASSERT_NE(go, nullptr);
    const Label* label = go->GetComponent<Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->size, 12);
    // One refused field does not stop the reading of the others.
    EXPECT_EQ(label->text, "ok");
    EXPECT_EQ(label->color, Color());
    EXPECT_TRUE(LogContains("field \"size\" is not a whole number in range"));
    EXPECT_TRUE(LogContains("field \"color\" is not a colour"));
    EXPECT_TRUE(LogContains("Prefabs/Huge"));
}

TEST_F(Prefabs, ScenesLoadSynchronouslyAndAsynchronously) {
    auto* keep = GameObject::Create("Survivor");
    DontDestroyOnLoad(keep);
    Ref<GameObject> old(GameObject::Create("Old"));
    ASSERT_TRUE(SceneManager::LoadScene("TestScene"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "TestScene");
    // Only the object marked to survive is still there; the scene's own objects went with it.
    EXPECT_FALSE(old);
    EXPECT_NE(GameObject::Find("GameUI/PopPnl"), nullptr);
    EXPECT_NE(GameObject::Find("Survivor"), nullptr);

    auto op = SceneManager::LoadSceneAsync("TestScene");
    // Holds the load just before the switch: progress waits at 0.9 however many frames pass, and
    // the operation is not done until activation is allowed.
    op->allowSceneActivation = false;
    Frames(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);

    EXPECT_FALSE(SceneManager::LoadScene("Missing"));
    EXPECT_TRUE(LogContains("Scene 'Missing' couldn't be loaded"));
    // A load that fails must leave the current scene active.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "TestScene");
}
