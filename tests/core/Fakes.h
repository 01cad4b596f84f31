// A recording stand-in for the piece looks, and the device recorders.
#pragma once

#include <string>
#include <vector>

#include "core/ICharacterView.h"
#include "engine/Component.h"
#include "support/DeviceRecorders.h"

// Attaches to a scene object as both a component and a piece view, and appends animated slides and
// merges to a log that the test owns. The other view calls do nothing or keep the last number.
struct RecordingView : engine::Component, ICharacterView {
    std::vector<std::string>* log;
    explicit RecordingView(std::vector<std::string>* sharedLog) : log(sharedLog) {}
    void EffectParent(engine::GameObject*) override {}
    void SetupNumber(int number) override { last = number; }
    void SetupLock(bool) override {}
    void SetPos(Define::Tile, int, bool isAnimated) override {
        if (isAnimated) log->push_back("slide");
    }
    void MergeAction() override { log->push_back("merge:" + pieceTile()); }
    std::string pieceTile() const;
    int last = 0;
};
