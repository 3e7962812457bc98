#pragma once

// What the player record asks of the running scene after an update. The hub scene implements
// the hooks it has (the base versions do nothing); the record calls them only while the hub
// (tag kTagMainScene) is the running scene, except remindCompound, which any running scene
// that implements this interface hears.

class RecordReminders {
public:
    virtual ~RecordReminders() = default;

    // Redraw from the record.
    virtual void update() {}
    // The red dots of the feature buttons.
    virtual void remindButton() {}
    virtual void remindItemCanUse() {}
    virtual void remindRecruit() {}
    virtual void remindEquip() {}
    virtual void remindCompound() {}
};

// The running scene's hooks when it is the hub and implements them; nullptr otherwise.
RecordReminders* hubReminders();
// The running scene's hooks when it implements them, whatever scene it is; nullptr otherwise.
RecordReminders* runningSceneReminders();
