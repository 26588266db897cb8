/*
 * Ties a check item to a stored choice: it is set from the settings once, and each later toggle is
 * written back.
 */
#include "rememberedchoices.h"

#include <QAction>

namespace vesk {

void rememberChoice(QAction *item, JobChoice choice, std::function<void(ChoiceStored)> failed)
{
    item->setChecked(JobChoices::load().isOn(choice));
    // Connected after setChecked, so that restoring the state does not store it again.
    QObject::connect(item, &QAction::toggled, item, [choice, failed](bool checked) {
        if (const ChoiceStored stored = storeJobChoice(choice, checked);
            stored != ChoiceStored::Stored)
            failed(stored);
    });
}

} // namespace vesk
