// Tile maps: cells from world points and back, tiles set and read, serialized cells, drawing.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/fx/Grid.h"
#include "engine/render/fx/Tilemap.h"
#include "tests/engine/render_fx/FxFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

// Checks a tile map on a grid: turning world points into cells and back, storing tiles, cloning
// maps and drawing them. MakeMap puts a Tilemap on a child of a Grid object, so the cell size
// comes from the parent while the position and scale are the map's own. The lookup tests compare
// cells directly; the drawing tests capture frames and read pixels at the centres of cells. The
// last test changes one scene step by step and compares whole frames, so its order of frames and
// changes matters.
class TilemapTest : public FxFixture {
protected:
    Tilemap* MakeMap(Vector2 cell, Vector3 position = {}, Vector3 scale = {1, 1, 1}) {
        GameObject* gridObject = GameObject::Create("Grid");
        gridObject->AddComponent<Grid>()->cellSize = cell;
        GameObject* mapObject = GameObject::Create("Ground", gridObject->transform());
        mapObject->transform()->SetLocalPosition(position);
        mapObject->transform()->SetLocalScale(scale);
        return mapObject->AddComponent<Tilemap>();
    }
};

// A cell written with two numbers leaves z at its default.
struct CellCase {
    Vector3 world;
    Vector3Int cell;
};

TEST_F(TilemapTest, WorldToCellForUnitHalfAndMovedScaledGrids) {
    Tilemap* unit = MakeMap({1, 1});
    // Cells own their lower and left edges and round down, not towards zero: 1 belongs to cell 1,
    // and -0.001 to cell -1. The world z of 7 does not reach the cell.
    const CellCase unitCases[] = {
        {{0.5f, 0.5f, 0}, {0, 0}},   {{0, 0, 0}, {0, 0}},        {{0.999f, 0.999f, 0}, {0, 0}},
        {{1, 0, 0}, {1, 0}},         {{-0.001f, 0, 0}, {-1, 0}}, {{-1, -1, 0}, {-1, -1}},
        {{-1.5f, 2.5f, 0}, {-2, 2}}, {{3, -0.5f, 7}, {3, -1}},
    };
    for (const CellCase& c : unitCases)
        EXPECT_EQ(unit->WorldToCell(c.world), c.cell) << c.world.x << "," << c.world.y;

    Tilemap* odd = MakeMap({0.5f, 2}, {10, 0, 0}, {2, 1, 1});  // cells 1 x 2 world units from x = 10
    // The map's scale multiplies the cell: 0.5 * 2 = 1 wide and 2 * 1 = 2 high. So x = 9.5 is half
    // a cell left of the origin, in cell -1.
    const CellCase oddCases[] = {
        {{10, 0, 0}, {0, 0}},
        {{10.99f, 1.99f, 0}, {0, 0}},
        {{11, 2, 0}, {1, 1}},
        {{9.5f, -0.1f, 0}, {-1, -1}},
    };
    for (const CellCase& c : oddCases)
        EXPECT_EQ(odd->WorldToCell(c.world), c.cell) << c.world.x << "," << c.world.y;
    // The cell's lower left corner: 10 + 3 * 1 and 1 * 2. The centre adds half a cell, 0.5 and 1.
    EXPECT_EQ(odd->CellToWorld({3, 1}), (Vector3{13, 2, 0}));
    EXPECT_EQ(odd->GetCellCenterWorld({3, 1}), (Vector3{13.5f, 3, 0}));
    // Round trips land back on the cell, even from its very corner.
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y)
            EXPECT_EQ(odd->WorldToCell(odd->CellToWorld({x, y})), (Vector3Int{x, y}));
}

TEST_F(TilemapTest, HasTileGetTileAndClearing) {
    Tilemap* map = MakeMap({1, 1});
    auto grass = Tile::FromSprite(Solid({0, 255, 0, 255}, 100, "grass"));
    map->SetTile({0, 0}, grass);
    map->SetTile({2, -1}, grass);
    map->SetTile({-5, 3}, Tile::FromSprite(Solid({255, 0, 0, 255})));
    // z is part of a cell's identity, so (0, 0, 1) is empty although (0, 0) is filled.
    const std::pair<Vector3Int, bool> cases[] = {
        {{0, 0}, true},  {{2, -1}, true},    {{-5, 3}, true},
        {{1, 0}, false}, {{0, 0, 1}, false}, {{-1, -1}, false},
    };
    for (auto [cell, has] : cases) EXPECT_EQ(map->HasTile(cell), has) << cell.x << "," << cell.y;
    EXPECT_EQ(map->GetTile({2, -1}), grass);
    EXPECT_EQ(map->GetTile({2, 2}), nullptr);
    EXPECT_EQ(map->HasTile(map->WorldToCell({2.5f, -0.5f, 0})), true);
    Vector3Int lo, hi;
    // The bounds are taken per axis and include both ends. Neither corner has to hold a tile: (-5,
    // -1) and (2, 3) are both empty.
    ASSERT_TRUE(map->GetUsedBounds(lo, hi));
    EXPECT_EQ(lo, (Vector3Int{-5, -1}));
    EXPECT_EQ(hi, (Vector3Int{2, 3}));
    EXPECT_EQ(map->UsedCells().front(), (Vector3Int{2, -1}));  // bottom row first
    // Setting a null tile removes the cell, so it no longer counts.
    map->SetTile({0, 0}, nullptr);
    EXPECT_FALSE(map->HasTile({0, 0}));
    EXPECT_EQ(map->tileCount(), 2);
    map->ClearAllTiles();
    EXPECT_EQ(map->tileCount(), 0);
    // An empty map has no bounds and says so through the return value.
    EXPECT_FALSE(map->GetUsedBounds(lo, hi));
}

TEST_F(TilemapTest, SerializedCellsBecomeTilesAndClonesKeepThem) {
    GameObject* proto = GameObject::CreatePrototype("Level");
    auto* map = proto->AddComponent<Tilemap>();
    TilemapCell a, b;
    a.x = 1;
    b.x = 2;
    b.y = 1;
    a.sprite.Set(Solid({255, 0, 0, 255}));
    b.sprite.Set(Solid({0, 0, 255, 255}));
    // Written straight to the field, without SetTile; the cells must turn into tiles when the
    // prototype is instantiated.
    map->tiles = {a, b};
    GameObject* level = Instantiate(proto);
    auto* live = level->GetComponent<Tilemap>();
    EXPECT_TRUE(live->HasTile({1, 0}));
    EXPECT_TRUE(live->HasTile({2, 1}));
    live->SetTile({5, 5}, Tile::FromSprite(Solid({0, 255, 0, 255})));
    // Clones a live map, so a tile set at run time has to be carried over along with the two
    // serialized ones.
    GameObject* copy = Instantiate(level);
    EXPECT_TRUE(copy->GetComponent<Tilemap>()->HasTile({5, 5}));
    EXPECT_EQ(copy->GetComponent<Tilemap>()->tileCount(), 3);
}

TEST_F(TilemapTest, TilesDrawInTheirCellsTintedByTheMap) {
    Tilemap* map = MakeMap({1, 1}, {-2, -2, 0});
    map->SetTile({0, 0}, Tile::FromSprite(Solid({255, 0, 0, 255})));
    map->SetTile({2, 1}, Tile::FromSprite(Solid({0, 0, 255, 255})));
    map->SetTile({3, 3}, Tile::FromSprite(Solid({255, 255, 255, 255}), Color(0, 1, 0)));
    Image img = Capture();
    EXPECT_TRUE(Near(At(img, {-1.5f, -1.5f}), kRed));  // cell (0, 0) spans -2..-1
    // With the map at (-2, -2) this cell spans x 0..1 and y -1..0.
    EXPECT_TRUE(Near(At(img, {0.5f, -0.5f}), kBlue));  // cell (2, 1)
    EXPECT_TRUE(Near(At(img, {1.5f, 1.5f}), kGreen));  // a white sprite in a green tile
    EXPECT_TRUE(Near(At(img, {-0.5f, -1.5f}), kBackground));
    map->color = Color(0, 0, 0);
    img = Capture();
    // The map's colour multiplies the tiles, so black turns the red one black.
    EXPECT_TRUE(Near(At(img, {-1.5f, -1.5f}), {0, 0, 0, 255}));
}

// Pixels of two pictures that differ by more than rounding.
long Differing(const Image& a, const Image& b) {
    long n = 0;
    // Walks the size of the first picture, so the second must be at least as large.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!Near(a.GetPixel(x, y), b.GetPixel(x, y))) ++n;
    return n;
}

// A map that stays as it was is kept as a picture by the software renderer; it must look as drawn,
// in its place among the sprites, and any change to it or to the view must show on its frame.
TEST_F(TilemapTest, ARestingMapLooksAsDrawnAndShowsEveryChangeAtOnce) {
    Tilemap* map = MakeMap({1, 1}, {-2, -2, 0});
    auto red = Solid({255, 0, 0, 255});
    Image half(100, 100, {0, 0, 255, 255});
    // Rows 0 to 49 become transparent; rows 50 to 99 stay opaque blue and are the ones overwritten
    // later.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) half.SetPixel(x, y, {0, 0, 0, 0});  // a tile with a see-through half
    // The handle is kept so that the pixels can be changed while the tile is in use.
    auto halfTexture = Texture::FromImage(std::move(half));
    map->SetTile({0, 0}, Tile::FromSprite(red));
    map->SetTile({1, 0}, Tile::FromSprite(Sprite::FromTexture(halfTexture)));
    // A sprite behind the map that changes every frame (green, yellow, green...): the map's
    // picture goes over it each time, and shows it through the see-through half.
    GameObject* behind = GameObject::Create("behind");
    // The centre of cell (1, 0), right behind the half transparent tile.
    behind->transform()->SetPosition({-0.5f, -1.5f, 0});
    auto* sr = behind->AddComponent<SpriteRenderer>();
    sr->SetSprite(Solid({255, 255, 255, 255}));
    sr->sortingOrder = -1;
    bool yellow = false;
    auto frame = [&] {
        // The colour flips before the capture, so frames an even number apart show the same sprite
        // colour, and neighbouring frames differ.
        sr->color = (yellow = !yellow) ? Color(1, 1, 0) : Color(0, 1, 0);
        return Capture();
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes pile up on one another in this order; none is undone before the next.
    const std::vector<Change> changes = {
        {"a tile set",
         [&] {
             map->SetTile({2, 2}, Tile::FromSprite(red));
         }},
        {"a tile cleared",
         [&] {
             map->SetTile({0, 0}, nullptr);
         }},
        {"the map's colour", [&] { map->color = Color(1, 1, 1, 0.5f); }},
        {"the map moved",
         [&] {
             map->transform()->SetLocalPosition({-1, -2, 0});
         }},
        {"a tile's pixels",
         [&] {
             // Half the texture, 100 x 50 pixels of four bytes, all opaque white.
             const std::vector<uint8_t> white(100 * 50 * 4, 255);
             // A failed ASSERT returns from this lambda alone, not from the test, and needs it to
             // return void.
             ASSERT_TRUE(halfTexture->UpdateRegion(0, 50, 100, 50, white));
         }},
        {"the camera moved",
         [&] {
             camera->transform()->SetPosition(camera->transform()->position() + Vector3{0.5f, 0.25f, 0});
         }},
        {"the camera zoomed", [&] { camera->orthographicSize = 4; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // The first frame after a change, to compare with one taken after the map has rested.
        const Image drawn = frame();
        frame();
        // Two frames after drawn, so the sprite has the same colour in both and a difference could
        // come from the map alone.
        const Image kept = frame();
        EXPECT_EQ(Differing(drawn, kept), 0) << "the kept picture over the changing sprite";
        // One frame later the sprite has its other colour, which must show although the map itself
        // has not changed.
        EXPECT_GT(Differing(kept, frame()), 0) << "the sprite shows through";
        c.apply();
        // Again two frames after kept, so the difference found below is due to the change and not
        // to the sprite.
        const Image changed = frame();
        EXPECT_GT(Differing(kept, changed), 0);
        // Skips the frame with the other sprite colour, so the next comparison is between like
        // frames: the changed map must look the same once it has rested.
        frame();
        EXPECT_EQ(Differing(changed, frame()), 0);
    }
}

}  // namespace
