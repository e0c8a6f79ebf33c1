/*
 * Keeps commands on an undo stack and a redo stack and moves them across as they are applied. The
 * recording methods have things turn live objects into saved data, wrap that in a command and hand
 * it to Push. Undo and Redo run commands against the same things object, with applying set so that
 * recording is off meanwhile. BeforePlayerPlace has to come before RecordSpawn for covered blocks
 * to be known, and BeginDrag before EndDrag.
 */
#include "game/Core/Managers/ActionHistory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Input.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Localization/LanguageManager.h"
#include "game/Utils/GameLogger.h"
#include "game/Utils/PlayerNotice.h"

namespace Core::Managers {

using engine::GameObject;
using engine::Input;
using engine::Key;
using Utils::GameLogger;

TY_REGISTER(ActionHistory) {
    type.Base<engine::Behaviour>();
}

void ActionHistory::Awake() {
    // A second instance removes its own game object and never takes over instance. OnDestroy
    // compares before it resets, so that removal leaves the first one registered.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
}

void ActionHistory::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void ActionHistory::Update() {
    if (!Input::GetKey(Key::Control)) return;
    if (Input::GetKeyDown(Key::Z)) {
        if (Input::GetKey(Key::Shift))
            PlayerRedo();
        else
            PlayerUndo();
    } else if (Input::GetKeyDown(Key::Y)) {
        PlayerRedo();
    }
}

void ActionHistory::PlayerUndo() {
    if (!Undo()) Utils::PlayerNotice::Show(Localization::LanguageManager::ShownText("没有可撤销的操作"));
}

void ActionHistory::PlayerRedo() {
    if (!Redo()) Utils::PlayerNotice::Show(Localization::LanguageManager::ShownText("没有可重做的操作"));
}

void ActionHistory::Push(std::unique_ptr<HistoryCommand> command) {
    GameLogger::Debug(std::string("[ActionHistory] ") + command->Name());
    redoStack.clear();
    undoStack.push_back(std::move(command));
    // One command is added per call, so dropping one from the front is enough to hold the limit:
    // the 33rd push forgets the oldest.
    if (undoStack.size() > kMaxDepth) undoStack.erase(undoStack.begin());
    if (things.Count() > kForgetGoneAt) things.ForgetGone();
}

void ActionHistory::BeforePlayerPlace(GameObject* spawned) {
    placing = spawned;
    blocksBefore.clear();
    ObjectSpawner* spawner = ObjectSpawner::Instance();
    engine::Transform* blocks = spawner ? spawner->BlocksContainer() : nullptr;
    // The list is filled only for a thing placed directly under the blocks container; for others
    // it stays empty and RecordSpawn finds nothing covered.
    if (!Recording() || !blocks || spawned->transform()->parent() != blocks) return;
    for (engine::Transform* child : blocks->children())
        if (child->gameObject() != spawned && !child->gameObject()->IsDestroyRequested())
            blocksBefore.emplace_back(child->gameObject());
}

void ActionHistory::RecordSpawn(GameObject* spawned) {
    if (!Recording() || !spawned) return;
    std::optional<Core::Data::ThingSaveData> thing = things.Capture(spawned);
    if (!thing) return;
    std::vector<Core::Data::ThingSaveData> covered;
    // A covered block was alive in BeforePlayerPlace and is marked for destruction now. It must
    // still resolve to be captured, so this has to run before the engine removes it. A spawn that
    // did not pass through BeforePlayerPlace fails this test and gets no covered blocks.
    if (placing.Get() == spawned)
        for (const engine::Ref<GameObject>& ref : blocksBefore)
            if (GameObject* block = ref.Get(); block && block->IsDestroyRequested())
                if (std::optional<Core::Data::ThingSaveData> c = things.Capture(block)) covered.push_back(*c);
    placing.Reset();
    blocksBefore.clear();
    Push(HistoryCommand::MakeSpawn(std::move(*thing), std::move(covered)));
}

void ActionHistory::RecordDelete(GameObject* thing) {
    if (!Recording()) return;
    std::optional<Core::Data::ThingSaveData> record = things.Capture(thing);
    if (!record) return;
    Push(HistoryCommand::MakeDelete(std::move(*record), things.RopesOn(thing), things.NailsOn(thing)));
}

void ActionHistory::RecordRope(const Gameplay::Ropes::Rope* rope) {
    if (!Recording()) return;
    if (std::optional<Core::Data::RopeSaveData> r = things.CaptureRope(rope))
        Push(HistoryCommand::MakeRope(*r));
}

void ActionHistory::RecordNail(const Gameplay::Ropes::Nail* nail, bool added) {
    if (!Recording()) return;
    if (std::optional<Core::Data::NailSaveData> n = things.CaptureNail(nail))
        Push(HistoryCommand::MakeNail(*n, added));
}

void ActionHistory::BeginDrag(const engine::Rigidbody2D* body) {
    GameObject* thing = WorldThings::ThingOf(body);
    dragged = thing;
    dragStart = thing ? WorldThings::Poses(thing) : std::vector<Core::Data::BodyPose>{};
}

void ActionHistory::EndDrag(bool wasDragged) {
    GameObject* thing = dragged.Get();
    // Reset before the checks, so that a click ends the grab too. Poses left in dragStart by an
    // early return are overwritten by the next BeginDrag.
    dragged.Reset();
    if (!wasDragged || !thing || thing->IsDestroyRequested() || !Recording()) return;
    Push(HistoryCommand::MakeDrag(things.IdOf(thing), std::move(dragStart), WorldThings::Poses(thing)));
    dragStart.clear();
}

void ActionHistory::RecordWorldChange(const std::string& pastedMap) {
    if (!Recording()) return;
    Push(HistoryCommand::MakeWorldChange(things.CaptureWorld(), pastedMap));
}

bool ActionHistory::Undo() {
    applying = true;
    bool done = false;
    // With A, B, C on the stack and C's things gone, C is popped and dropped, B is undone and
    // moves to the redo stack, and A stays.
    while (!done && !undoStack.empty()) {
        std::unique_ptr<HistoryCommand> command = std::move(undoStack.back());
        undoStack.pop_back();
        done = command->Undo(things);
        GameLogger::Debug(std::string("[ActionHistory] undo ") + command->Name() +
                          (done ? "" : ": gone, dropped"));
        if (done) redoStack.push_back(std::move(command));
    }
    applying = false;
    return done;
}

bool ActionHistory::Redo() {
    applying = true;
    bool done = false;
    while (!done && !redoStack.empty()) {
        std::unique_ptr<HistoryCommand> command = std::move(redoStack.back());
        redoStack.pop_back();
        done = command->Redo(things);
        GameLogger::Debug(std::string("[ActionHistory] redo ") + command->Name() +
                          (done ? "" : ": gone, dropped"));
        // Pushed directly, because Push would clear the redo commands still waiting. The depth
        // limit holds anyway: undo and redo only move commands between the stacks, and Push
        // empties the redo stack.
        if (done) undoStack.push_back(std::move(command));
    }
    applying = false;
    return done;
}

void ActionHistory::Clear() {
    undoStack.clear();
    redoStack.clear();
    things.Forget();
    placing.Reset();
    blocksBefore.clear();
    dragged.Reset();
}

}  // namespace Core::Managers
