/*
 * Checks how JSON templates become live objects. The fixture writes a crate template, tests load
 * it by path and instantiate it, and small components defined here record what they saw while
 * being built. The order under test is: create the hierarchy, read the fields, then call Awake,
 * with path links pointing at objects of the same copy. Later tests cover templates nested in
 * other templates with overrides, loads started during a load, malformed input and a template that
 * contains itself.
 */
#include "Engine/Core/Template.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "tests/Support/EngineFixture.h"

using namespace engine;
using nlohmann::json;

namespace {

// Reads an int and a label; notes what Awake saw, so a test can tell whether fields came first.
class TestValueHolder : public Component {
public:
    int value = 0;
    std::string label;
    // Starts at -1, which neither a field value used here nor a child count can produce, so a test
    // can tell "Awake has not run" from "Awake saw 0".
    int valueSeenInAwake = -1;
    int childrenSeenInAwake = -1;
    void Deserialize(const json& f, LoadContext&) override {
        // Read leaves the member as it was when the field is absent or has the wrong type. That is
        // why an override can set value alone and keep the label already read from the template.
        fields::Read(f, "value", value);
        fields::Read(f, "label", label);
    }
    void Awake() override {
        valueSeenInAwake = value;
        childrenSeenInAwake = transform()->childCount();
    }
};
// Registration lets the "type" string in a template find this class; an entry whose type is not
// registered is skipped.
PIZZERIA_COMPONENT(TestValueHolder);

// Points at a TestValueHolder and an object elsewhere in the same file.
class TestLinker : public Component {
public:
    Ref<TestValueHolder> holder;
    Ref<GameObject> other;
    void Deserialize(const json& f, LoadContext& ctx) override {
        std::string p;
        // Paths count from the root of the file that contains them, not from the object holding
        // this component: on Slot, "." means the Crate and "Lid" means the Crate's child. Link is
        // called only if Read found the field, so the shared string p cannot carry the first path
        // over to the second link.
        if (fields::Read(f, "holder", p)) ctx.Link(holder, p);
        if (fields::Read(f, "other", p)) ctx.LinkObject(other, p);
    }
};
PIZZERIA_COMPONENT(TestLinker);

class Templates : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The linker sits two levels down, on Inside/Slot, while its targets are the root and a
        // different branch. A link resolved relative to Slot would therefore miss both.
        WriteTemplate(
            "Props/Crate",
            {
                {"name", "Crate"},
                {"tag", "Box"},
                {"layer", 7},
                {"components",
                 json::array({{{"type", "TestValueHolder"}, {"value", 5}, {"label", "crate"}}})},
                {"children",
                 json::array({
                     {{"name", "Lid"}, {"position", {0, 1, 0}}},
                     {{"name", "Inside"},
                      {"children", json::array({{{"name", "Slot"},
                                                 {"components", json::array({{{"type", "TestLinker"},
                                                                              {"holder", "."},
                                                                              {"other", "Lid"}}})}}})}},
                 })},
            });
        // Instantiate and BuildObject need a scene to put their objects in, so an empty one is
        // opened before each test.
        scene = &EmptyScene();
    }
    Scene* scene = nullptr;
};

TEST_F(Templates, InstantiateBuildsTheWholeHierarchyBeforeAwake) {
    auto t = Resources::LoadTemplate("Props/Crate");
    ASSERT_TRUE(t);
    GameObject* g = Instantiate(t, Vector3(1, 2, 3), math::Euler({0, 90, 0}));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name(), "Crate(Clone)");
    EXPECT_EQ(g->tag(), "Box");
    EXPECT_EQ(g->layer(), 7);
    EXPECT_NEAR(g->transform()->position().y, 2.f, 1e-5f);
    auto* h = g->GetComponent<TestValueHolder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->valueSeenInAwake, 5) << "fields are read before Awake";
    EXPECT_EQ(h->childrenSeenInAwake, 2) << "children exist before Awake";
    Transform* slot = g->transform()->Find("Inside/Slot");
    ASSERT_NE(slot, nullptr);
    auto* link = slot->gameObject()->GetComponent<TestLinker>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->holder.get(), h) << "'.' is the template's root";
    EXPECT_EQ(link->other.get(), g->transform()->Find("Lid")->gameObject());
    // World pose of a child follows the root's pose.
    const Vector3 lid = g->transform()->Find("Lid")->position();
    // The root stands at height 2 and the Lid is 1 above it, giving 3. The 90 degree turn is about
    // Y, so it leaves the height alone.
    EXPECT_NEAR(lid.y, 3.f, 1e-5f);
}

TEST_F(Templates, TwoInstancesAreIndependentCopies) {
    auto t = Resources::LoadTemplate("Props/Crate");
    GameObject* a = Instantiate(t);
    GameObject* b = Instantiate(t);
    a->GetComponent<TestValueHolder>()->value = 99;
    EXPECT_EQ(b->GetComponent<TestValueHolder>()->value, 5);
    auto* linkB = b->transform()->Find("Inside/Slot")->gameObject()->GetComponent<TestLinker>();
    EXPECT_EQ(linkB->holder.get(), b->GetComponent<TestValueHolder>()) << "links stay inside their copy";
    // Cloning the live object goes back to the template it came from: a holds 99 by now, yet the
    // copy gets the file's 5. Runtime changes are not carried over.
    GameObject* c = Instantiate(a);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetComponent<TestValueHolder>()->value, 5)
        << "a copy of a live object rebuilds its template";
}

// An entry with a "template" key is built from that template and then adjusted by its own fields.
// Its components are matched by type against those on the nested root: the Crate has a
// TestValueHolder, so that one is changed from 5 to 8, but its only TestLinker is on Slot, so a
// new one is added to TopCrate.
TEST_F(Templates, NestedTemplateWithOverrides) {
    WriteTemplate(
        "Props/Shelf",
        {
            {"name", "Shelf"},
            {"children", json::array({
                             {{"template", "Props/Crate"},
                              {"name", "TopCrate"},
                              {"position", {0, 2, 0}},
                              {"components", json::array({{{"type", "TestValueHolder"}, {"value", 8}},
                                                          {{"type", "TestLinker"}, {"other", "Bottom"}}})}},
                             {{"name", "Bottom"}},
                         })},
        });
    GameObject* shelf = Instantiate(Resources::LoadTemplate("Props/Shelf"));
    ASSERT_NE(shelf, nullptr);
    Transform* top = shelf->transform()->Find("TopCrate");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->localPosition(), Vector3(0, 2, 0));
    std::vector<TestValueHolder*> holders;
    top->gameObject()->GetComponents(holders);
    ASSERT_EQ(holders.size(), 1u) << "the override reuses the template's component";
    EXPECT_EQ(holders[0]->value, 8);
    EXPECT_EQ(holders[0]->label, "crate") << "fields not overridden keep the template's value";
    // The override must be applied before Awake; otherwise Awake would have seen the template's 5.
    EXPECT_EQ(holders[0]->valueSeenInAwake, 8);
    auto* added = top->gameObject()->GetComponent<TestLinker>();
    ASSERT_NE(added, nullptr);
    // Bottom is listed after TopCrate in the file, so the link also has to work for an object
    // described later than the component that refers to it.
    EXPECT_EQ(added->other.get(), shelf->transform()->Find("Bottom")->gameObject())
        << "override links resolve in the referring file";
    EXPECT_NE(top->Find("Inside/Slot"), nullptr) << "the nested template's own children are there";
}

TEST_F(Templates, BuildObjectFromADescriptionAlsoReadsFieldsBeforeAwake) {
    // The description comes straight from memory, with no parent and an empty template pointer, so
    // no file takes part.
    GameObject* g = BuildObject(
        *scene,
        json{{"name", "x"}, {"components", json::array({{{"type", "TestValueHolder"}, {"value", 3}}})}},
        nullptr, TemplatePtr());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetComponent<TestValueHolder>()->valueSeenInAwake, 3);
}

// Instantiating from inside a Deserialize (a spawner that builds its contents while loading).
class TestSpawner : public Component {
public:
    Ref<GameObject> spawned;
    // Runs while the outer object is still loading, so the crate is created inside an unfinished
    // load. Its Awake must have run by the time the outer Instantiate returns, which is what the
    // test below reads back.
    void Deserialize(const json&, LoadContext&) override {
        spawned = Instantiate(Resources::LoadTemplate("Props/Crate"));
    }
};
PIZZERIA_COMPONENT(TestSpawner);

TEST_F(Templates, ObjectInstantiatedDuringALoadWakesWhenTheLoadEnds) {
    WriteTemplate("Props/Spawner",
                  {{"name", "Spawner"}, {"components", json::array({{{"type", "TestSpawner"}}})}});
    GameObject* g = Instantiate(Resources::LoadTemplate("Props/Spawner"));
    auto* sp = g->GetComponent<TestSpawner>();
    ASSERT_TRUE(sp->spawned);
    EXPECT_EQ(sp->spawned->GetComponent<TestValueHolder>()->valueSeenInAwake, 5) << "it was woken";
}

// Failure has two levels. A template that cannot be loaded gives null, and instantiating null
// gives null again; a bad part inside a readable template is left out while the rest of the object
// is still built.
TEST_F(Templates, BadInputYieldsNothingOrSkipsThePart) {
    EXPECT_EQ(Resources::LoadTemplate("Missing/Thing"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("../outside"), nullptr);
    EXPECT_EQ(Instantiate(TemplatePtr()), nullptr);
    // Malformed file.
    ASSERT_TRUE(fs::WriteFileAtomic(fs::Join(contentDir(), "Resources/Props/Bad.json"), "{not json"));
    EXPECT_EQ(Resources::LoadTemplate("Props/Bad"), nullptr);
    WriteTemplate("Props/Odd",
                  {{"name", "Odd"},
                   {"components", json::array({{{"type", "NoSuchComponent"}},
                                               {{"value", 1}},
                                               {{"type", "TestValueHolder"}, {"value", "text"}}})},
                   {"children", json::array({{{"template", "Props/Missing"}}, 42})}});
    GameObject* g = Instantiate(Resources::LoadTemplate("Props/Odd"));
    ASSERT_NE(g, nullptr);
    // Of the three entries, the unknown type and the one without a type are dropped. The third
    // stays, although its value field is unusable.
    ASSERT_EQ(g->components().size(), 1u);
    EXPECT_EQ(g->GetComponent<TestValueHolder>()->value, 0) << "wrong field type keeps the default";
    // Neither child survives: one refers to a missing template and the other is a number, not an
    // object.
    EXPECT_EQ(g->transform()->childCount(), 0);
}

// Each level of Loop asks for another Loop, so without a depth limit the build would recurse until
// the stack ran out.
TEST_F(Templates, SelfReferenceIsBounded) {
    WriteTemplate("Props/Loop",
                  {{"name", "Loop"}, {"children", json::array({{{"template", "Props/Loop"}}})}});
    GameObject* g = Instantiate(Resources::LoadTemplate("Props/Loop"));
    ASSERT_NE(g, nullptr);
    // Counts the steps from parent to first child, so a depth of 33 means a chain of 34 objects.
    int depth = 0;
    for (Transform* t = g->transform(); t->childCount() > 0; t = t->GetChild(0))
        ++depth;
    EXPECT_LE(depth, 33);
}

} // namespace

namespace {

// Header fields of a referring file override the template's axis by axis, as they always did.
TEST_F(Templates, HeaderOverridesOfANestedTemplate) {
    WriteTemplate("Props/Posed", {{"name", "Posed"},
                                  {"position", {1, 0, 3}},
                                  {"rotation", {10, 0, 0}},
                                  {"scale", {2, 2, 2}},
                                  {"layer", 4}});
    // Each row pairs an override with the expected result. Position {"y": 2} over (1,0,3) gives
    // (1,2,3), and a scale axis that is not a number keeps the template's 2. Rotation differs:
    // {"y": 90} over (10,0,0) gives (0,90,0), so axes left out become 0. A position array of two
    // numbers is ignored whole, layer 99 is clamped to 31, and a layer given as text leaves 4.
    const struct {
        json over;
        Vector3 position, euler, scale;
        int layer;
    } cases[] = {
        {json::object(), {1, 0, 3}, {10, 0, 0}, {2, 2, 2}, 4},
        {{{"position", {{"y", 2}}}}, {1, 2, 3}, {10, 0, 0}, {2, 2, 2}, 4},
        {{{"rotation", {{"y", 90}}}}, {1, 0, 3}, {0, 90, 0}, {2, 2, 2}, 4},
        {{{"scale", {{"x", 5}, {"z", "big"}}}}, {1, 0, 3}, {10, 0, 0}, {5, 2, 2}, 4},
        {{{"position", {7, 7}}, {"layer", 99}}, {1, 0, 3}, {10, 0, 0}, {2, 2, 2}, 31},
        {{{"position", {4, 5, 6}}, {"layer", "x"}}, {4, 5, 6}, {10, 0, 0}, {2, 2, 2}, 4},
    };
    for (auto& c : cases) {
        json ref = c.over;
        ref["template"] = "Props/Posed";
        // The reference is wrapped in a plain root so that it is built as a nested child, the
        // place where header overrides apply.
        GameObject* g = BuildObject(*scene, json{{"name", "root"}, {"children", json::array({ref})}}, nullptr,
                                    TemplatePtr());
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->transform()->childCount(), 1) << c.over.dump();
        Transform* t = g->transform()->GetChild(0);
        EXPECT_NEAR(glm::distance(t->localPosition(), c.position), 0.f, 1e-5f) << c.over.dump();
        // The tolerance is wider than for position because the angles are recovered from a
        // rotation, which costs some precision.
        EXPECT_NEAR(glm::distance(t->localEulerAngles(), c.euler), 0.f, 1e-3f) << c.over.dump();
        EXPECT_EQ(t->localScale(), c.scale) << c.over.dump();
        EXPECT_EQ(t->gameObject()->layer(), c.layer) << c.over.dump();
    }
}

} // namespace
