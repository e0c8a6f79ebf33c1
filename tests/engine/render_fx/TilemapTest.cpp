// Tile maps: cells from world points and back, tiles set and read, serialized cells, drawing.
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/render/fx/Grid.h"
#include "engine/render/fx/Tilemap.h"
#include "tests/engine/render_fx/FxFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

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

struct CellCase {
    Vector3 world;
    Vector3Int cell;
};

TEST_F(TilemapTest, WorldToCellForUnitHalfAndMovedScaledGrids) {
    Tilemap* unit = MakeMap({1, 1});
    const CellCase unitCases[] = {
        {{0.5f, 0.5f, 0}, {0, 0}},   {{0, 0, 0}, {0, 0}},        {{0.999f, 0.999f, 0}, {0, 0}},
        {{1, 0, 0}, {1, 0}},         {{-0.001f, 0, 0}, {-1, 0}}, {{-1, -1, 0}, {-1, -1}},
        {{-1.5f, 2.5f, 0}, {-2, 2}}, {{3, -0.5f, 7}, {3, -1}},
    };
    for (const CellCase& c : unitCases)
        EXPECT_EQ(unit->WorldToCell(c.world), c.cell) << c.world.x << "," << c.world.y;

    Tilemap* odd = MakeMap({0.5f, 2}, {10, 0, 0}, {2, 1, 1});  // cells 1 x 2 world units from x = 10
    const CellCase oddCases[] = {
        {{10, 0, 0}, {0, 0}},
        {{10.99f, 1.99f, 0}, {0, 0}},
        {{11, 2, 0}, {1, 1}},
        {{9.5f, -0.1f, 0}, {-1, -1}},
    };
    for (const CellCase& c : oddCases)
        EXPECT_EQ(odd->WorldToCell(c.world), c.cell) << c.world.x << "," << c.world.y;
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
    const std::pair<Vector3Int, bool> cases[] = {
        {{0, 0}, true},  {{2, -1}, true},    {{-5, 3}, true},
        {{1, 0}, false}, {{0, 0, 1}, false}, {{-1, -1}, false},
    };
    for (auto [cell, has] : cases) EXPECT_EQ(map->HasTile(cell), has) << cell.x << "," << cell.y;
    EXPECT_EQ(map->GetTile({2, -1}), grass);
    EXPECT_EQ(map->GetTile({2, 2}), nullptr);
    EXPECT_EQ(map->HasTile(map->WorldToCell({2.5f, -0.5f, 0})), true);
    Vector3Int lo, hi;
    ASSERT_TRUE(map->GetUsedBounds(lo, hi));
    EXPECT_EQ(lo, (Vector3Int{-5, -1}));
    EXPECT_EQ(hi, (Vector3Int{2, 3}));
    EXPECT_EQ(map->UsedCells().front(), (Vector3Int{2, -1}));  // bottom row first
    map->SetTile({0, 0}, nullptr);
    EXPECT_FALSE(map->HasTile({0, 0}));
    EXPECT_EQ(map->tileCount(), 2);
    map->ClearAllTiles();
    EXPECT_EQ(map->tileCount(), 0);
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
    map->tiles = {a, b};
    GameObject* level = Instantiate(proto);
    auto* live = level->GetComponent<Tilemap>();
    EXPECT_TRUE(live->HasTile({1, 0}));
    EXPECT_TRUE(live->HasTile({2, 1}));
    live->SetTile({5, 5}, Tile::FromSprite(Solid({0, 255, 0, 255})));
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
    EXPECT_TRUE(Near(At(img, {0.5f, -0.5f}), kBlue));  // cell (2, 1)
    EXPECT_TRUE(Near(At(img, {1.5f, 1.5f}), kGreen));  // a white sprite in a green tile
    EXPECT_TRUE(Near(At(img, {-0.5f, -1.5f}), kBackground));
    map->color = Color(0, 0, 0);
    img = Capture();
    EXPECT_TRUE(Near(At(img, {-1.5f, -1.5f}), {0, 0, 0, 255}));
}

}  // namespace
