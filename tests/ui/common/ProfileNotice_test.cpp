/*
 * Feeds a table of store health values through ProfileNotice::Message and compares the complete
 * sentence that comes back, in English and Spanish. Message receives only the health, so the
 * language reaches it through Localization's current language, which the loop sets before each
 * call.
 */
#include "ui/common/ProfileNotice.h"

#include <gtest/gtest.h>

#include <string>

#include "state/Localization.h"
#include "tests/state/AssetFolderFixture.h"

namespace {

using Engine::StoreHealth;
using State = StoreHealth::State;

class ProfileNoticeText : public AssetFolderFixture {};

// What the player reads for each reason the profile is not saved, in the shipped terms: the system's
// usual words in the player's language, anything else as it came.
TEST_F(ProfileNoticeText, SaysWhyProgressIsNotSavedInThePlayersLanguage) {
    const struct Case {
        const char* language;
        // The reason can carry a system detail after a colon, and that detail decides the wording:
        // "unable to open database file" alone gives the cannot-be-opened text, but with ":
        // Read-only file system" appended it gives the read-only one.
        StoreHealth health;
        const char* says;
    } cases[] = {
        {"English", {State::Saving, ""}, ""},
        {"English",
         {State::InUse, ""},
         "This profile is open in another copy of the game: nothing you do here is saved."},
        {"Spanish",
         {State::InUse, ""},
         "Este perfil está abierto en otra copia del juego: nada de lo que hagas aquí se guarda."},
        {"English",
         {State::NotSaving, "database or disk is full"},
         "Your progress cannot be saved: the disk is full. The game keeps trying."},
        {"English",
         {State::NotSaving, "disk I/O error: No space left on device"},
         "Your progress cannot be saved: the disk is full. The game keeps trying."},
        {"Spanish",
         {State::NotSaving, "unable to open database file: Read-only file system"},
         "No se puede guardar tu progreso: la carpeta de datos es de solo lectura. El juego lo sigue "
         "intentando."},
        {"English",
         {State::NotSaving, "attempt to write a readonly database"},
         "Your progress cannot be saved: the data folder is read-only. The game keeps trying."},
        {"English",
         {State::NotSaving, "unable to open database file"},
         "Your progress cannot be saved: the profile's files cannot be opened. The game keeps trying."},
        {"English",
         {State::NotSaving, "file is not a database"},
         "Your progress cannot be saved: file is not a database. The game keeps trying."},
    };
    for (const Case& c : cases) {
        // An assertion rather than an expectation, because after a failed language switch every
        // later comparison would be made against the wrong language.
        ASSERT_TRUE(Localization::SetCurrentLanguage(c.language));
        // The reason identifies a failing row only for NotSaving; the Saving and InUse rows leave
        // it empty.
        EXPECT_EQ(Quavera::UI::ProfileNotice::Message(c.health), c.says) << c.health.reason;
    }
}

}  // namespace
