// Behaviours that write each callback they receive into a shared journal, for order tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

namespace Testing {

using Journal = std::vector<std::string>;

// Each override passes its own name to Write, so the journal shows the order in which the engine
// made the calls.
class Recorder : public Engine::Behaviour {
public:
    Recorder() = default;
    // Keeps just the address, so the journal must still exist when OnDisable and OnDestroy write.
    explicit Recorder(Journal& journal) : journal_(&journal) {}
    // The pointer is copied too, so a copied recorder writes into the original's journal.
    Recorder(const Recorder&) = default;

    void journal_set(Journal& journal) { journal_ = &journal; }
    int value = 0;  // copied with the object

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void FixedUpdate() override { Write("FixedUpdate"); }
    void Update() override { Write("Update"); }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnGUI() override { Write("OnGUI"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

    void Write(const char* callback) {
        // A default-built recorder has no journal and stays silent until journal_set gives it one.
        if (journal_ != nullptr) {
            journal_->push_back(name() + ":" + callback);
        }
    }

private:
    Journal* journal_ = nullptr;
};

}  // namespace Testing
