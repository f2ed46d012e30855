/*
 * Builds a command with empty parameters in two steps: CreateRequest adds it, and PunishUser(),
 * called once, adds the parameters and the identity block.
 */
#include "protocol/QenNJRPunishUser.h"

#include "protocol/J.h"

std::unique_ptr<QenNJRPunishUser> QenNJRPunishUser::CreateRequest() {
  std::unique_ptr<QenNJRPunishUser> request(new QenNJRPunishUser());
  request->addCommand();
  return request;
}

void QenNJRPunishUser::PunishUser() {
  J::AddParameter(document_);
  FinalizeRequest();
}

void QenNJRPunishUser::FinalizeRequest() { finish(); }
