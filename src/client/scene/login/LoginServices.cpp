/*
 * Holds the login settings object and looks up the installed device and credential store on each
 * call.
 */
#include "client/scene/login/LoginServices.h"

#include "platform/host/core/InstalledService.h"

LoginConfig g_loginConfig;

bridge::Device* loginDevice() {
    return host::installedService<bridge::Device>().get();
}

bridge::CredentialStore* credentialStore() {
    return host::installedService<bridge::CredentialStore>().get();
}
