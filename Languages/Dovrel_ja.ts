<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>AcquisitionWnd</name>
    <message>
        <source>Free DDR Space</source>
        <translation>DDR空き容量</translation>
    </message>
    <message>
        <source>Free SD-Card space</source>
        <translation>SDカード空き容量</translation>
    </message>
    <message>
        <source>Free SSD space</source>
        <translation>SSD空き容量</translation>
    </message>
    <message>
        <source>segments</source>
        <translation>セグメント</translation>
    </message>
    <message>
        <source>Free Local Disk space:</source>
        <translation>ローカルディスク空き容量:</translation>
    </message>
</context>
<context>
    <name>CamLabel</name>
    <message>
        <source>Color</source>
        <translation>カラー</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>モノクロ</translation>
    </message>
    <message>
        <source>Invalid IP Address!!!</source>
        <translation>無効なIPアドレス!!!</translation>
    </message>
</context>
<context>
    <name>DeviceDlg</name>
    <message>
        <source>Video Capture</source>
        <translation>ビデオキャプチャ</translation>
    </message>
    <message>
        <source>Camera List:</source>
        <translation>カメラ一覧:</translation>
    </message>
    <message>
        <source>Connect to video capture channel:</source>
        <translation>接続先のビデオキャプチャチャンネル:</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
</context>
<context>
    <name>HistogramDsp</name>
    <message>
        <source>LUMA</source>
        <translation>輝度</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>YUV</source>
        <translation>YUV</translation>
    </message>
    <message>
        <source>SCOPE</source>
        <translation>スコープ</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Disconnected</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>Detached</source>
        <translation>デタッチ</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>接続中</translation>
    </message>
    <message>
        <source>Armed</source>
        <translation>アーム中</translation>
    </message>
    <message>
        <source>Recording Post-Trigger</source>
        <translation>ポストトリガー記録中</translation>
    </message>
    <message>
        <source>Saving to SSD</source>
        <translation>SSDに保存中</translation>
    </message>
    <message>
        <source>Images in memory</source>
        <translation>メモリに画像あり</translation>
    </message>
    <message>
        <source>Playback images</source>
        <translation>画像を再生中</translation>
    </message>
    <message>
        <source>Saving to SD-card segment</source>
        <translation>SDカードのセグメントに保存中</translation>
    </message>
    <message>
        <source>Saving raw to computer</source>
        <translation>RAWをコンピューターに保存中</translation>
    </message>
    <message>
        <source>Saving images to computer</source>
        <translation>画像をコンピューターに保存中</translation>
    </message>
    <message>
        <source>Loading from SD-card segment</source>
        <translation>SDカードのセグメントから読み込み中</translation>
    </message>
    <message>
        <source>Error saving to SD-Card</source>
        <translation>SDカードへの保存エラー</translation>
    </message>
    <message>
        <source>Error loading from SD-Card</source>
        <translation>SDカードからの読み込みエラー</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>マスター</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>スレーブ</translation>
    </message>
    <message>
        <source>Dovrel</source>
        <translation>Dovrel</translation>
    </message>
    <message>
        <source>SD-Card will be formatted and all images erased. Continue?</source>
        <translation>SDカードをフォーマットし、すべての画像を消去します。続行しますか？</translation>
    </message>
    <message>
        <source>A Lynhub has been detected. Please select one of the options below.
- Click &apos;Yes&apos; to use it as timing master.
- Click &apos;No&apos; to use it as passive hub.</source>
        <translation>Lynhubが検出されました。以下のいずれかを選択してください。
- 「Yes」: タイミングマスターとして使用します。
- 「No」: パッシブハブとして使用します。</translation>
    </message>
    <message>
        <source>Initializing cameras
Please wait!</source>
        <translation>カメラを初期化中
お待ちください。</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>%1fps %2º Time: %3s (%4s)</source>
        <translation>%1fps %2º 時間: %3s (%4s)</translation>
    </message>
    <message>
        <source>In: %1s</source>
        <translation>イン: %1s</translation>
    </message>
    <message>
        <source>Out: %1s</source>
        <translation>アウト: %1s</translation>
    </message>
    <message>
        <source>The camera did not accept the setting.</source>
        <translation>カメラが設定を受け付けませんでした。</translation>
    </message>
    <message>
        <source>Configuring... Please wait!</source>
        <translation>設定中... お待ちください。</translation>
    </message>
    <message>
        <source>Restart Dovrel to change language.</source>
        <translation>言語を変更するには Dovrel を再起動してください。</translation>
    </message>
    <message>
        <source>Cur Frm %1 (%2s) Spd:%3</source>
        <translation>現フレーム %1 (%2s) 速度:%3</translation>
    </message>
    <message>
        <source>Abort saving the images?</source>
        <translation>画像の保存を中止しますか?</translation>
    </message>
    <message>
        <source>Saving to the computer aborted</source>
        <translation>コンピューターへの保存を中止しました</translation>
    </message>
    <message>
        <source>Error saving to the computer</source>
        <translation>コンピューターへの保存エラー</translation>
    </message>
    <message>
        <source>Error saving to the computer: %1 of %2 saved</source>
        <translation>コンピューターへの保存エラー: %2 枚中 %1 枚を保存しました</translation>
    </message>
</context>
<context>
    <name>MessageDlg</name>
    <message>
        <source>Unable to open camera.</source>
        <translation>カメラを開けません。</translation>
    </message>
    <message>
        <source>No images available for download.</source>
        <translation>ダウンロードできる画像がありません。</translation>
    </message>
    <message>
        <source>Invalid minimum and maximum values for donwload.</source>
        <translation>ダウンロードの最小値と最大値が無効です。</translation>
    </message>
    <message>
        <source>The download has been aborted.</source>
        <translation>ダウンロードを中止しました。</translation>
    </message>
    <message>
        <source>Unable to download the images.</source>
        <translation>画像をダウンロードできません。</translation>
    </message>
    <message>
        <source>Master/Slave time out. The cameras are not properly connected. Please make sure that the &apos;Master&apos; camera Sync Out is connected to the &apos;Slave&apos; camera Sync In.</source>
        <translation>マスター/スレーブがタイムアウトしました。カメラが正しく接続されていません。「マスター」カメラの Sync Out が「スレーブ」カメラの Sync In に接続されていることを確認してください。</translation>
    </message>
    <message>
        <source>Unable to update the camera IP Address.</source>
        <translation>カメラのIPアドレスを更新できません。</translation>
    </message>
    <message>
        <source>Abort the download?</source>
        <translation>ダウンロードを中止しますか？</translation>
    </message>
    <message>
        <source>All images in memory are about to be deleted. Continue?</source>
        <translation>メモリ内のすべての画像が削除されます。続行しますか？</translation>
    </message>
    <message>
        <source>All images in the SSD are about to be deleted. Continue?</source>
        <translation>SSD内のすべての画像が削除されます。続行しますか？</translation>
    </message>
    <message>
        <source>The default download folder is unavailable. Please open the Options window and select a valid folder to download the images.</source>
        <translation>デフォルトのダウンロードフォルダーを使用できません。オプション画面を開き、画像のダウンロード先として有効なフォルダーを選択してください。</translation>
    </message>
    <message>
        <source>The control of the camera has been taken by another computer. Click the Pause/Restart button to get the control back.</source>
        <translation>カメラの制御が別のコンピューターに移りました。制御を取り戻すには、一時停止/再開ボタンをクリックしてください。</translation>
    </message>
    <message>
        <source>Before opening the camera, the IP address should be changed.</source>
        <translation>カメラを開く前に、IPアドレスを変更してください。</translation>
    </message>
    <message>
        <source>The camera is armed. Stop the camera before exit?</source>
        <translation>カメラがアーム中です。終了する前にカメラを停止しますか？</translation>
    </message>
    <message>
        <source>The cameras are armed. Stop the cameras before exit?</source>
        <translation>複数のカメラがアーム中です。終了する前にすべてのカメラを停止しますか？</translation>
    </message>
    <message>
        <source>Restart Trelvan to change language.</source>
        <translation>言語を変更するには Trelvan を再起動してください。</translation>
    </message>
    <message>
        <source>No layout files for the connected cameras.</source>
        <translation>接続中のカメラのレイアウトファイルがありません。</translation>
    </message>
    <message>
        <source>No cameras available. The layout files cannot be loaded.</source>
        <translation>使用できるカメラがありません。レイアウトファイルを読み込めません。</translation>
    </message>
    <message>
        <source>The camera(s) layout has been successfully saved.</source>
        <translation>カメラのレイアウトを保存しました。</translation>
    </message>
    <message>
        <source>Unable to save the camera(s) layout.</source>
        <translation>カメラのレイアウトを保存できません。</translation>
    </message>
    <message>
        <source>Video output is set to &apos;HDMI/SDI-only&apos;. Playback and live images will be displayed only on video output.</source>
        <translation>映像出力が「HDMI/SDIのみ」に設定されています。再生画像とライブ画像は映像出力にのみ表示されます。</translation>
    </message>
    <message>
        <source>All the camera layouts will be deleted. Continue?</source>
        <translation>すべてのカメラレイアウトが削除されます。続行しますか？</translation>
    </message>
    <message>
        <source>Camera memory is full. Press &apos;Yes&apos; to format and restart. Press &apos;No&apos; to review the recorded images and/or save them.</source>
        <translation>カメラのメモリがいっぱいです。フォーマットして再開するには「Yes」を押してください。記録した画像を確認または保存するには「No」を押してください。</translation>
    </message>
    <message>
        <source>Camera SSD/SD-Card is full. Press &apos;Yes&apos; to format and restart. Press &apos;No&apos; to review recorded images and/or save them.</source>
        <translation>カメラのSSD/SDカードがいっぱいです。フォーマットして再開するには「Yes」を押してください。記録した画像を確認または保存するには「No」を押してください。</translation>
    </message>
    <message>
        <source>The acquired sequence is going to be overwritten. Press &apos;Yes&apos; to start recording. Press &apos;No&apos; to return to previous view and save images.</source>
        <translation>撮影したシーケンスが上書きされます。記録を開始するには「Yes」を押してください。前の画面に戻って画像を保存するには「No」を押してください。</translation>
    </message>
    <message>
        <source>The images stored in the SSD will be erased. Continue?</source>
        <translation>SSDに保存された画像が消去されます。続行しますか？</translation>
    </message>
    <message>
        <source>The acquisition cannot be erased from the SSD</source>
        <translation>SSDから撮影データを消去できません</translation>
    </message>
    <message>
        <source>Do you wish to load current segment images from SSD to DDR?</source>
        <translation>現在のセグメントの画像をSSDからDDRに読み込みますか？</translation>
    </message>
    <message>
        <source>Unable to start streaming to disk.</source>
        <translation>ディスクへのストリーミングを開始できません。</translation>
    </message>
    <message>
        <source>Automatic backup mode is on. The camera will be armed at next power cycle. Exit Trelvan power cycle the camera.</source>
        <translation>自動バックアップモードがオンです。次回の電源投入時にカメラがアームされます。Trelvan を終了し、カメラの電源を入れ直してください。</translation>
    </message>
    <message>
        <source>Delete latest segment?</source>
        <translation>最新のセグメントを削除しますか？</translation>
    </message>
    <message>
        <source>Please select one of the options below.
- Click &apos;Yes&apos; to set the current frame as frame 0 (trigger frame) and change pre-trigger.
- Click &apos;No&apos; to set the current frame as frame %1 (first frame).
- Click &apos;Cancel&apos; to exit without changes.</source>
        <translation>以下のいずれかを選択してください。
- 「Yes」: 現在のフレームをフレーム 0 (トリガーフレーム) にし、プリトリガーを変更します。
- 「No」: 現在のフレームをフレーム %1 (最初のフレーム) にします。
- 「Cancel」: 変更せずに終了します。</translation>
    </message>
    <message>
        <source>Restart Trelvan to change display option.</source>
        <translation>表示オプションを変更するには Trelvan を再起動してください。</translation>
    </message>
    <message>
        <source>Memory transfer overflow. Restart streaming?</source>
        <translation>メモリ転送がオーバーフローしました。ストリーミングを再開しますか？</translation>
    </message>
    <message>
        <source>Memory transfer overflow. Increase number of frames?</source>
        <translation>メモリ転送がオーバーフローしました。フレーム数を増やしますか？</translation>
    </message>
    <message>
        <source>Raw file successfully donwloaded. Open downloaded file?</source>
        <translation>RAWファイルのダウンロードが完了しました。ダウンロードしたファイルを開きますか？</translation>
    </message>
    <message>
        <source>Trelvan</source>
        <translation>Trelvan</translation>
    </message>
</context>
<context>
    <name>OptionsDlg</name>
    <message>
        <source>Disable</source>
        <translation>無効</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>General options</source>
        <translation>一般オプション</translation>
    </message>
    <message>
        <source>Download folder:</source>
        <translation>ダウンロードフォルダー:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>参照...</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>言語:</translation>
    </message>
    <message>
        <source>Detect Lynhub:</source>
        <translation>Lynhubの検出:</translation>
    </message>
    <message>
        <source>Show camera temperature:</source>
        <translation>カメラ温度の表示:</translation>
    </message>
    <message>
        <source>Video Server Controller Port:</source>
        <translation>ビデオサーバー制御ポート:</translation>
    </message>
    <message>
        <source>CyanView GWY Controller Port:</source>
        <translation>GWY制御ポート:</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <source>German</source>
        <translation>ドイツ語</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>イタリア語</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Open Download Folder</source>
        <translation>ダウンロードフォルダーを開く</translation>
    </message>
</context>
<context>
    <name>QAcqToolbar</name>
    <message>
        <source>Delete latest segment</source>
        <translation>最新のセグメントを削除</translation>
    </message>
    <message>
        <source>Click to erase the full memory</source>
        <translation>クリックしてメモリ全体を消去</translation>
    </message>
    <message>
        <source>Show segments info</source>
        <translation>セグメント情報を表示</translation>
    </message>
</context>
<context>
    <name>QBtnToolbar</name>
    <message>
        <source>Enumerate Cameras</source>
        <translation>カメラを検出</translation>
    </message>
    <message>
        <source>General options</source>
        <translation>一般オプション</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Trigger!</source>
        <translation>トリガー!</translation>
    </message>
    <message>
        <source>Video Capture Configuration</source>
        <translation>ビデオキャプチャ設定</translation>
    </message>
    <message>
        <source>Toggle Video Capture</source>
        <translation>ビデオキャプチャの切替</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>SD-Card</source>
        <translation>SDカード</translation>
    </message>
</context>
<context>
    <name>QCfgBotBtnToolbar</name>
    <message>
        <source>CAM
A</source>
        <translation>CAM
A</translation>
    </message>
    <message>
        <source>CAM
B</source>
        <translation>CAM
B</translation>
    </message>
    <message>
        <source>CAM
AB</source>
        <translation>CAM
AB</translation>
    </message>
    <message>
        <source>Lens
Control</source>
        <translation>レンズ
制御</translation>
    </message>
    <message>
        <source>Pixel
Depth</source>
        <translation>ピクセル
深度</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>Color
Balance</source>
        <translation>カラー
バランス</translation>
    </message>
    <message>
        <source>LUT</source>
        <translation>LUT</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>ガンマ</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>ヒストグラム</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Pixel Depth
Video Output</source>
        <translation>ピクセル深度
映像出力</translation>
    </message>
</context>
<context>
    <name>QCfgColorWidget</name>
    <message>
        <source>Color</source>
        <translation>カラー</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>White balance</source>
        <translation>ホワイトバランス</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Set White Balance</source>
        <translation>ホワイトバランス設定</translation>
    </message>
    <message>
        <source>Color Temperature</source>
        <translation>色温度</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1&lt;br/&gt;%2&lt;/font&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1&lt;br/&gt;%2&lt;/font&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>ゲイン</translation>
    </message>
    <message>
        <source>Pedestal</source>
        <translation>ペデスタル</translation>
    </message>
</context>
<context>
    <name>QCfgLensWidget</name>
    <message>
        <source>Lens</source>
        <translation>レンズ</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>フォーカス</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>アイリス</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <source>Prime</source>
        <translation>単焦点</translation>
    </message>
</context>
<context>
    <name>QCfgLutWidget</name>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Gamma 1.4</source>
        <translation>Gamma 1.4</translation>
    </message>
    <message>
        <source>Gamma 1.8</source>
        <translation>Gamma 1.8</translation>
    </message>
    <message>
        <source>Gamma 2.0</source>
        <translation>Gamma 2.0</translation>
    </message>
    <message>
        <source>REC 709</source>
        <translation>REC 709</translation>
    </message>
    <message>
        <source>BT 2020</source>
        <translation>BT 2020</translation>
    </message>
    <message>
        <source>User LUT</source>
        <translation>ユーザーLUT</translation>
    </message>
    <message>
        <source>LUT</source>
        <translation>LUT</translation>
    </message>
    <message>
        <source>Reset User LUT</source>
        <translation>LUTリセット</translation>
    </message>
</context>
<context>
    <name>QCfgMTAEWidget</name>
    <message>
        <source>Average Intensity change</source>
        <translation>平均輝度の変化</translation>
    </message>
    <message>
        <source>Average Intensity increase</source>
        <translation>平均輝度の増加</translation>
    </message>
    <message>
        <source>Average Intensity decrease</source>
        <translation>平均輝度の減少</translation>
    </message>
    <message>
        <source>Motion Detection</source>
        <translation>動き検出</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>SET</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>MT/AE</source>
        <translation>MT/AE</translation>
    </message>
    <message>
        <source>ROI Position</source>
        <translation>ROI位置</translation>
    </message>
    <message>
        <source>ROI Size</source>
        <translation>ROIサイズ</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>ターゲット</translation>
    </message>
    <message>
        <source>Darker</source>
        <translation>暗く</translation>
    </message>
    <message>
        <source>Brighter</source>
        <translation>明るく</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>フィードバック</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>少</translation>
    </message>
    <message>
        <source>More</source>
        <translation>多</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <source>Auto-Exposure</source>
        <translation>自動露光</translation>
    </message>
    <message>
        <source>Motion Trigger</source>
        <translation>モーショントリガー</translation>
    </message>
</context>
<context>
    <name>QCfgOptWidget</name>
    <message>
        <source>60 Hz</source>
        <translation>60 Hz</translation>
    </message>
    <message>
        <source>50 Hz</source>
        <translation>50 Hz</translation>
    </message>
    <message>
        <source>30 Hz</source>
        <translation>30 Hz</translation>
    </message>
    <message>
        <source>25 hz</source>
        <translation>25 hz</translation>
    </message>
    <message>
        <source>24 Hz</source>
        <translation>24 Hz</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>SDI playback
and Rearm</source>
        <translation>SDI再生
再アーム</translation>
    </message>
    <message>
        <source>Save to Disk</source>
        <translation>ディスクに保存</translation>
    </message>
    <message>
        <source>Start playback</source>
        <translation>再生開始</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>SDI Configuration</source>
        <translation>SDI設定</translation>
    </message>
    <message>
        <source>SDI Overlay</source>
        <translation>SDIオーバーレイ</translation>
    </message>
    <message>
        <source>SDI only</source>
        <translation>SDIのみ</translation>
    </message>
    <message>
        <source>After acquisition</source>
        <translation>撮影後の動作</translation>
    </message>
    <message>
        <source>Image Flip</source>
        <translation>画像反転</translation>
    </message>
    <message>
        <source>Center Line</source>
        <translation>センターライン</translation>
    </message>
    <message>
        <source>TNK</source>
        <translation>TNK</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Deflicker</source>
        <translation>フリッカー除去</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>オフ</translation>
    </message>
</context>
<context>
    <name>QCfgPnt2Widget</name>
    <message>
        <source>Sharpen</source>
        <translation>シャープ</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>明るさ</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>コントラスト</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>彩度</translation>
    </message>
</context>
<context>
    <name>QCfgPntWidget</name>
    <message>
        <source>Paint</source>
        <translation>ペイント</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>ゲイン</translation>
    </message>
    <message>
        <source>Gamma 1</source>
        <translation>ガンマ 1</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>閾値</translation>
    </message>
    <message>
        <source>Gamma 2</source>
        <translation>ガンマ 2</translation>
    </message>
</context>
<context>
    <name>QCfgRecWidget</name>
    <message>
        <source>Fps</source>
        <translation>Fps</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>シャッター</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Pre-Trigger</source>
        <translation>プリトリガー</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>記録</translation>
    </message>
</context>
<context>
    <name>QCfgSInWidget</name>
    <message>
        <source>Internal</source>
        <translation>内部</translation>
    </message>
    <message>
        <source>Edge High</source>
        <translation>立上り</translation>
    </message>
    <message>
        <source>Edge Low</source>
        <translation>立下り</translation>
    </message>
    <message>
        <source>Pulse High</source>
        <translation>Highパルス</translation>
    </message>
    <message>
        <source>Pulse Low</source>
        <translation>Lowパルス</translation>
    </message>
    <message>
        <source>Sync In</source>
        <translation>同期入力</translation>
    </message>
    <message>
        <source>Region of Interest</source>
        <translation>関心領域</translation>
    </message>
    <message>
        <source>Lynhub</source>
        <translation>Lynhub</translation>
    </message>
    <message>
        <source>Detected Lynhub s/n: %1</source>
        <translation>検出されたLynhub S/N: %1</translation>
    </message>
    <message>
        <source>Lynhub Synchronized</source>
        <translation>Lynhub同期済み</translation>
    </message>
    <message>
        <source>Master/Slave Synchronized</source>
        <translation>マスター/スレーブ同期済み</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>位相</translation>
    </message>
    <message>
        <source>upper</source>
        <translation>上</translation>
    </message>
    <message>
        <source>lower</source>
        <translation>下</translation>
    </message>
</context>
<context>
    <name>QCfgTopBtnToolbar</name>
    <message>
        <source>Camera
Control</source>
        <translation>カメラ
制御</translation>
    </message>
    <message>
        <source>Decimated</source>
        <translation>間引き</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>フル</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Toggle low light mode</source>
        <translation>低照度モードの切替</translation>
    </message>
    <message>
        <source>Decrease exposure by half of F-Stop</source>
        <translation>露光を1/2段下げる</translation>
    </message>
    <message>
        <source>Increase exposure by half of F-Stop</source>
        <translation>露光を1/2段上げる</translation>
    </message>
    <message>
        <source>Toggle auto-exposure mode</source>
        <translation>自動露光モードの切替</translation>
    </message>
</context>
<context>
    <name>QConfigSelToolbar</name>
    <message>
        <source>Record parameters</source>
        <translation>記録パラメーター</translation>
    </message>
    <message>
        <source>Paint 1</source>
        <translation>ペイント 1</translation>
    </message>
    <message>
        <source>Paint 2</source>
        <translation>ペイント 2</translation>
    </message>
    <message>
        <source>White Balance/Gain/Pedestal</source>
        <translation>ホワイトバランス/ゲイン/ペデスタル</translation>
    </message>
    <message>
        <source>Look Up Table</source>
        <translation>ルックアップテーブル</translation>
    </message>
    <message>
        <source>Motion Trigger</source>
        <translation>モーショントリガー</translation>
    </message>
    <message>
        <source>Auto Exposure</source>
        <translation>自動露光</translation>
    </message>
    <message>
        <source>ROI/Synchronization</source>
        <translation>ROI/同期</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>Lens control</source>
        <translation>レンズ制御</translation>
    </message>
</context>
<context>
    <name>QInfoDlg</name>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>Camera Information</source>
        <translation>カメラ情報</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IPアドレス</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>サブネットマスク</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>モデル</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>カラー</translation>
    </message>
    <message>
        <source>Firmware Versions</source>
        <translation>ファームウェアバージョン</translation>
    </message>
    <message>
        <source>DDR Size</source>
        <translation>DDRサイズ</translation>
    </message>
    <message>
        <source>SSD/SD-Card Size</source>
        <translation>SSD/SDカードサイズ</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
</context>
<context>
    <name>QPlaybackBar</name>
    <message>
        <source>First frame</source>
        <translation>最初のフレーム</translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation>前のフレーム</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>巻き戻し</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Fast forward</source>
        <translation>早送り</translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation>次のフレーム</translation>
    </message>
    <message>
        <source>Latest frame</source>
        <translation>最新のフレーム</translation>
    </message>
    <message>
        <source>Direct/Loop</source>
        <translation>単発/ループ</translation>
    </message>
    <message>
        <source>Playback speed</source>
        <translation>再生速度</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
</context>
<context>
    <name>QSaveBtnToolbar</name>
    <message>
        <source>Download raw images</source>
        <translation>RAW画像をダウンロード</translation>
    </message>
    <message>
        <source>Download compressed images</source>
        <translation>圧縮画像をダウンロード</translation>
    </message>
    <message>
        <source>Save images to SDI</source>
        <translation>画像をSDIへ保存</translation>
    </message>
    <message>
        <source>Save images to SSD/SD-card</source>
        <translation>画像をSSD/SDカードへ保存</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>Abort saving</source>
        <translation>保存を中止</translation>
    </message>
</context>
<context>
    <name>QSelToolbar</name>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>再生</translation>
    </message>
</context>
<context>
    <name>QStatusProgBar</name>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
</context>
<context>
    <name>QSysBtnToolbar</name>
    <message>
        <source>Go to left</source>
        <translation>左へ移動</translation>
    </message>
    <message>
        <source>Go to right</source>
        <translation>右へ移動</translation>
    </message>
    <message>
        <source>System Menu</source>
        <translation>システムメニュー</translation>
    </message>
    <message>
        <source>Time stamp</source>
        <translation>タイムスタンプ</translation>
    </message>
    <message>
        <source>Enumerate cameras</source>
        <translation>カメラを検出</translation>
    </message>
    <message>
        <source>Load camera(s) layout</source>
        <translation>カメラレイアウトを読み込む</translation>
    </message>
    <message>
        <source>Save current camera(s) layout</source>
        <translation>現在のカメラレイアウトを保存</translation>
    </message>
    <message>
        <source>Download images</source>
        <translation>画像をダウンロード</translation>
    </message>
    <message>
        <source>Edit daily folder</source>
        <translation>日付フォルダーを編集</translation>
    </message>
    <message>
        <source>Zoom Selection</source>
        <translation>ズーム選択</translation>
    </message>
    <message>
        <source>Trigger!</source>
        <translation>トリガー!</translation>
    </message>
    <message>
        <source>Set zero position</source>
        <translation>ゼロ位置を設定</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>再生速度</translation>
    </message>
    <message>
        <source>First image</source>
        <translation>最初の画像</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>前の画像</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>巻き戻し</translation>
    </message>
    <message>
        <source>Playback Stop</source>
        <translation>再生停止</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>順方向再生</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>次の画像</translation>
    </message>
    <message>
        <source>Last image</source>
        <translation>最後の画像</translation>
    </message>
    <message>
        <source>Direct/Loop Playback</source>
        <translation>単発/ループ再生</translation>
    </message>
</context>
<context>
    <name>QZoomControl</name>
    <message>
        <source>Fit</source>
        <translation>フィット</translation>
    </message>
    <message>
        <source>400%</source>
        <translation>400%</translation>
    </message>
    <message>
        <source>300%</source>
        <translation>300%</translation>
    </message>
    <message>
        <source>200%</source>
        <translation>200%</translation>
    </message>
    <message>
        <source>150%</source>
        <translation>150%</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>75%</source>
        <translation>75%</translation>
    </message>
    <message>
        <source>50%</source>
        <translation>50%</translation>
    </message>
</context>
<context>
    <name>RadialWidget</name>
    <message>
        <source>Exposure</source>
        <translation>露光</translation>
    </message>
    <message>
        <source>Fps</source>
        <translation>Fps</translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation>バッファ</translation>
    </message>
    <message>
        <source>Pre-Trigger</source>
        <translation>プリトリガー</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>シャッター</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>ストリーミング</translation>
    </message>
</context>
<context>
    <name>RecordedSegment</name>
    <message>
        <source>(%1x%2)
%3 s (%4 s pre-trigger)
%5 fps - %6º (%7 us)</source>
        <translation>(%1x%2)
%3 s (プリトリガー %4 s)
%5 fps - %6º (%7 us)</translation>
    </message>
</context>
<context>
    <name>SDCardDlg</name>
    <message>
        <source>&lt;p&gt;&lt;font color=#FFAA34&gt;&lt;b&gt;Tot: %1 MB - Available: %2 MB (%3%)&lt;/b&gt;&lt;/font&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;font color=#FFAA34&gt;&lt;b&gt;合計: %1 MB - 空き: %2 MB (%3%)&lt;/b&gt;&lt;/font&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>SSD/SD-Card</source>
        <translation>SSD/SDカード</translation>
    </message>
    <message>
        <source>SD-Card</source>
        <translation>SDカード</translation>
    </message>
    <message>
        <source>Load segment</source>
        <translation>セグメント読込</translation>
    </message>
    <message>
        <source>Erase thumbnails</source>
        <translation>サムネイル消去</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Segment %1 - %2</source>
        <translation>セグメント %1 - %2</translation>
    </message>
</context>
<context>
    <name>TimeStampSettings</name>
    <message>
        <source>Transparent</source>
        <translation>透明</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>黒</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白</translation>
    </message>
    <message>
        <source>Gray 50%</source>
        <translation>グレー 50%</translation>
    </message>
    <message>
        <source>Gray 25%</source>
        <translation>グレー 25%</translation>
    </message>
    <message>
        <source>Dark Red</source>
        <translation>暗い赤</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>オレンジ</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>黄</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>シアン</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>マゼンタ</translation>
    </message>
    <message>
        <source>Dark Yellow</source>
        <translation>暗い黄</translation>
    </message>
    <message>
        <source>Dark Green</source>
        <translation>暗い緑</translation>
    </message>
    <message>
        <source>Dark Cyan</source>
        <translation>暗いシアン</translation>
    </message>
    <message>
        <source>Dark Blue</source>
        <translation>暗い青</translation>
    </message>
    <message>
        <source>Dark Magenta</source>
        <translation>暗いマゼンタ</translation>
    </message>
    <message>
        <source>Dark Orange</source>
        <translation>暗いオレンジ</translation>
    </message>
</context>
<context>
    <name>VideoCaptureDlg</name>
    <message>
        <source>Video Capture</source>
        <translation>ビデオキャプチャ</translation>
    </message>
</context>
<context>
    <name>dovrel::CamLabel</name>
    <message>
        <source>Color</source>
        <translation>カラー</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>モノクロ</translation>
    </message>
    <message>
        <source>Invalid IP Address!!!</source>
        <translation>無効なIPアドレス!!!</translation>
    </message>
</context>
</TS>
