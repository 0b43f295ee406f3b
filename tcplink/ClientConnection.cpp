/*
 * Runs a sending and a receiving thread over one TCP stream. StartMainClient captures the inbox
 * and starts the sending thread, which connects, publishes the stream, starts the receiving thread
 * and then pings. Received batches are split into actions and put in the shared inbox. Either loop
 * shuts the stream down when it ends, and StopAll does so from outside before joining both.
 */
#include "tcplink/ClientConnection.h"

#include <chrono>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "tcplink/Client.h"

using engine::Log;

void ClientConnection::Awake() {
  if (!Client) Client = engine::FindObjectOfType<::Client>(true);
}

void ClientConnection::Start() {
  // Must precede the threads' start, as both loops end as soon as they see it false.
  MainTreadActive = true;
  Log::Info("StartMainClient");
  StartMainClient();
  Log::Info("StartMainClient OK");
}

void ClientConnection::StartMainClient() {
  if (!StartLoops || send_thread_) return;  // the game itself never connects
  // The receiving thread must not touch scene objects: it gets the shared list itself.
  inbox_ = Client ? Client->InternetAction : std::make_shared<InternetActionInbox>();
  send_thread_ = std::make_unique<engine::net::Thread>([this] { MainLoopClient(); });
}

void ClientConnection::StartMainClientInput(std::shared_ptr<engine::net::TcpStream> stream) {
  if (!StartLoops || receive_thread_) return;
  receive_thread_ =
      std::make_unique<engine::net::Thread>([this, stream] { MainLoopClientInput(stream); });
}

void ClientConnection::MainLoopClient() {
  Log::Info(ServerAddress + " Введите свое имя:");
  Log::Info("address=" + ServerAddress + " port=" + std::to_string(port));
  std::string error;
  std::shared_ptr<engine::net::TcpStream> stream =
      engine::net::TcpStream::Connect(ServerAddress, port, error, 5000, &MainTreadActive);
  if (!stream) {
    Log::Warning("Соединение клиента,ощибка:" + error);
    return;
  }
  Log::Info("GetStream");
  {
    // The flag check and the publishing share one lock with StopAll. Either StopAll finds stream_
    // and shuts it down, or this thread sees the cleared flag and closes the stream itself.
    std::lock_guard lock(stream_mutex_);
    if (!MainTreadActive) {
      Log::Info("Сеанс закрыт");
      stream->Shutdown();
      return;
    }
    stream_ = stream;
  }
  Log::Info("GetStream OK");
  connected_ = true;
  StartMainClientInput(stream);
  const std::string ping = EncodeLinkText("Ping");
  for (;;) {
    if (!MainTreadActive) {
      Log::Info("Сеанс закрыт");
      break;
    }
    Log::Info("Сеанс активен");
    if (!stream->SendAll(ping, error)) {
      Log::Warning("Соединение клиента,ощибка:" + error);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  // Also ends a read still waiting in the receiving loop.
  stream->Shutdown();
  connected_ = false;
}

void ClientConnection::MainLoopClientInput(std::shared_ptr<engine::net::TcpStream> stream) {
  Log::Info("MainLoopClientInput");
  // Lives across batches, so a character whose bytes are split between two reads can still be
  // decoded.
  engine::net::Utf16LeDecoder decoder;
  while (MainTreadActive) {
    Log::Info("Сеанс активен MainLoopClientInput");
    Log::Info("Получаем ответ MainLoopClientInput");
    std::string text, error;
    if (!ReadLinkBatch(*stream, decoder, kLinkSmallBlock, BatchLimit, text, error)) {
      // A read that fails during a stop is expected, so it is not logged as a warning.
      if (MainTreadActive) Log::Warning("MainLoopClientInput: " + error);
      break;
    }
    Log::Info("MainLoopClientInput Сервер: {0}" + text);
    Log::Info("Уже получили ответ");
    Log::Info("Сервер прислал:" + text);
    inbox_->Add(SplitLinkBatch(text));
    batches_.fetch_add(1);
  }
  if (!MainTreadActive) Log::Info("Сеанс закрыт MainLoopClientInput");
  // Makes the sending loop's next SendAll fail, so losing the receiving side ends both loops.
  stream->Shutdown();
}

void ClientConnection::StopAll() {
  {
    std::lock_guard lock(stream_mutex_);
    MainTreadActive = false;
    if (stream_) stream_->Shutdown();
  }
  // Joined without the lock, because the sending thread takes stream_mutex_ after connecting and
  // would otherwise wait for it while being waited for.
  if (send_thread_) send_thread_->Join();  // after this no receiving thread can start
  if (receive_thread_) receive_thread_->Join();
  send_thread_.reset();
  receive_thread_.reset();
  std::lock_guard lock(stream_mutex_);
  stream_.reset();
}
