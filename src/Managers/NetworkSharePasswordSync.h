#pragma once

#include "Models/NetworkShare.h"

#include <QString>
#include <optional>

namespace larkspire {

class KeychainManager;

/// Keeps a saved share's Keychain item in step with what the user saved in
/// the editor: saves, relabels or deletes it.
struct NetworkSharePasswordSync {
    KeychainManager *store = nullptr;

    /// Called before the share is stored; a message means nothing may be
    /// stored. `password` is the field as typed; `loadedPassword` what the
    /// Keychain held when the editor opened.
    std::optional<QString> sync(const NetworkShare &share, const std::optional<NetworkShare> &original,
                                const QString &password, const std::optional<QString> &loadedPassword) const;

private:
    std::optional<QString> deletePassword(const QString &account) const;
    void relabelIfRenamed(const NetworkShare &share, const std::optional<NetworkShare> &original,
                          const QString &account) const;
};

} // namespace larkspire
