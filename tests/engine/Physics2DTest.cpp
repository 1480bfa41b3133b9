/*
 * Checks 2D colliders one shape at a time against points and circles, then through scene-wide
 * queries, templates and camera rays. A shape's outline in the world comes from its own fields
 * together with its object's position, scale and rotation, and the expected answers are worked out
 * by hand from those. The query and ray tests change one scene step by step, so an expectation
 * rests on the changes made above it.
 */
#include <vector>

#include "EngineFixture.h"
#include "engine/Physics2D.h"
#include "engine/PolygonCollider2D.h"
#include "engine/ViewTemplate.h"

namespace engine::testing {
namespace {

class Physics2DTest : public EngineTest {
protected:
    // Adds the component to an object without a parent, turned by degrees about z. Shape fields
    // that a test sets afterwards still count, as overlap calls see them.
    template <class C>
    C* Place(const char* name, Vector3 position, Vector3 scale = Vector3::one(), float degrees = 0.0f) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetLocalPosition(position);
        o->transform().SetLocalScale(scale);
        o->transform().SetLocalEulerAngles({0, 0, degrees});
        return o->AddComponent<C>();
    }
    static std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
        std::vector<std::string> names;
        for (const Collider2D* c : found) names.push_back(c->name());
        return names;
    }
};

TEST_F(Physics2DTest, ShapesArePlacedByTheirObjectAndOffset) {
    auto* box = Place<BoxCollider2D>("box", {10, 0, 5}, {2, 1, 1}, 90);  // 2 x 1, turned upright: 1 wide, 2 high
    // The object's scale multiplies the size: {2, 1} times {2, 1} is 4 x 1, and the quarter turn
    // leaves x 9.5 to 10.5 and y -2 to 2. So (10, 1.9) is inside and (10.9, 0) is not.
    box->size = {2, 1};
    // Uneven scale leaves the circle round: (0, 10) lies 1 left of the centre and is inside, where
    // an ellipse reaching only 0.5 along x would miss it.
    auto* circle = Place<CircleCollider2D>("circle", {0, 10, 0}, {1, 3, 1});
    circle->offset = {1, 0};  // centre at (1, 10); radius 0.5 * 3
    auto* poly = Place<PolygonCollider2D>("poly", {-10, -10, 0});
    // The point (-7, -7) is (3, 3) from the object; 3 + 3 exceeds 4, so it is past the long edge
    // though within the triangle's bounding box.
    poly->points = {{0, 0}, {4, 0}, {0, 4}};

    const struct {
        Collider2D* collider;
        Vector2 point;
        bool inside;
    } cases[] = {
        {box, {10, 1.9f}, true},      {box, {10.9f, 0}, false},  {box, {10.4f, -1.9f}, true},
        {circle, {1, 11.4f}, true},   {circle, {0, 10}, true},   {circle, {1, 11.6f}, false},
        {poly, {-9, -9}, true},       {poly, {-7, -7}, false},   {poly, {-11, -9}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.collider->OverlapPoint(c.point), c.inside) << c.collider->name() << " " << c.point.x << "," << c.point.y;

    EXPECT_TRUE(box->OverlapCircle({12, 0}, 1.5f));  // touches the right edge at x = 10.5 within reach
    EXPECT_FALSE(box->OverlapCircle({12, 0}, 1.4f));
    EXPECT_TRUE(circle->OverlapCircle({1, 14}, 2.5f));  // 4 apart, 1.5 + 2.5 reach
    EXPECT_FALSE(circle->OverlapCircle({1, 14}, 2.4f));
    EXPECT_TRUE(poly->OverlapCircle({-7, -7}, 1.42f));  // the long edge is 1.414 away
    EXPECT_FALSE(poly->OverlapCircle({-7, -7}, 1.41f));
    EXPECT_FALSE(poly->OverlapCircle({-7, -7}, -1.0f));
}

TEST_F(Physics2DTest, QueriesAnswerInSceneOrderAndSkipWhatIsOff) {
    auto* a = Place<CircleCollider2D>("a", {0, 0, 0});
    auto* b = Place<BoxCollider2D>("b", {0.5f, 0, 0});
    auto* child = Place<CircleCollider2D>("a child", {0, 0, 0});
    // Created after b yet listed before it: a parent is followed by its children, then by the next
    // root. OverlapPoint gives the first hit in that order.
    child->gameObject().SetParent(&a->gameObject(), false);
    Place<CircleCollider2D>("far", {50, 0, 0});
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 1)), (std::vector<std::string>{"a", "a child", "b"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), a);

    a->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), child);
    a->gameObject().SetActive(false);  // takes its child along
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), b);
    b->gameObject().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 1).empty());
}

TEST_F(Physics2DTest, ViewTemplatesCarryColliders) {
    const std::string json = R"({"name": "Map", "components": [
        {"type": "BoxCollider2D", "offset": [1, 2], "size": [3, 4]},
        {"type": "CircleCollider2D", "offset": [-1, 0], "radius": 2},
        {"type": "PolygonCollider2D", "offset": [0, 1], "points": [[0, 0], [1, 0], [0, 1]]}]})";
    auto tmpl = ViewTemplate::FromText(json, "Map");
    ASSERT_TRUE(tmpl);
    SceneObject* map = tmpl->Instantiate();
    ASSERT_NE(map, nullptr);
    auto* box = map->GetComponent<BoxCollider2D>();
    auto* circle = map->GetComponent<CircleCollider2D>();
    auto* poly = map->GetComponent<PolygonCollider2D>();
    ASSERT_TRUE(box && circle && poly);
    EXPECT_EQ(box->offset, (Vector2{1, 2}));
    EXPECT_EQ(box->size, (Vector2{3, 4}));
    EXPECT_EQ(circle->radius, 2.0f);
    EXPECT_EQ(poly->offset, (Vector2{0, 1}));
    EXPECT_EQ(poly->points.size(), 3u);
}

TEST_F(Physics2DTest, ARayThroughTheCameraMeetsTheNearestColliderWithinReach) {
    SceneObject* eye = SceneObject::Create("Eye");
    eye->transform().SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    auto* back = Place<BoxCollider2D>("back", {0, 0, 30}, {4, 4, 1});
    auto* front = Place<BoxCollider2D>("front", {1, 0, 5});
    // Projects a world point to the screen and back into a ray through it. The camera is read at
    // each call, so the ray follows the eye when it moves.
    const auto through = [&](Vector3 world) { return camera->ScreenPointToRay(camera->WorldToScreenPoint(world)); };

    RaycastHit2D hit = Physics2D::GetRayIntersection(through({1, 0, 0}));
    EXPECT_EQ(hit.collider, front) << "the nearer of the two in the ray's way";
    // The ray starts on the near plane: z -10 to 5 is 15, less nearClipPlane. It still has x = 1
    // at that depth, so this camera's rays run parallel.
    EXPECT_NEAR(hit.distance, 15.0f - camera->nearClipPlane, 1e-4);
    EXPECT_NEAR(hit.point.x, 1.0f, 1e-4);
    EXPECT_EQ(Physics2D::GetRayIntersection(through({-1, 0, 0})).collider, back) << "off the front box";
    EXPECT_FALSE(Physics2D::GetRayIntersection(through({-1, 0, 0}), 20.0f)) << "the back box is out of reach";
    EXPECT_FALSE(Physics2D::GetRayIntersection(through({5, 5, 0}))) << "beside both";
    // A layer mask looks through the colliders of other layers to the one behind.
    back->gameObject().SetLayer(9);
    EXPECT_EQ(Physics2D::GetRayIntersection(through({1, 0, 0}), 1000.0f, 1 << 9).collider, back);
    EXPECT_FALSE(Physics2D::GetRayIntersection(through({1, 0, 0}), 1000.0f, 1 << 8));

    front->gameObject().SetActive(false);
    EXPECT_EQ(Physics2D::GetRayIntersection(through({1, 0, 0})).collider, back);
    eye->transform().SetPosition({0, 0, 40});  // behind it now, looking away
    EXPECT_FALSE(Physics2D::GetRayIntersection(through({0, 0, 50})));
    // Colliders lie flat at their object's z and this ray never changes z, so there is no
    // crossing, and dividing by its z direction would divide by zero.
    EXPECT_FALSE(Physics2D::GetRayIntersection(Ray{{0, 0, 0}, {1, 0, 0}})) << "parallel to every collider";
}

}  // namespace
}  // namespace engine::testing
